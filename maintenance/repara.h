#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace platform {
class PictureButton;
}

namespace maintenance {

// The repair and compaction of the data files ("Manutenção"): all of them, or the one
// double-clicked.
class REPARA : public QWidget {
    Q_OBJECT
public:
    explicit REPARA(QWidget *parent = nullptr);

    // "&REPARAR": every listed file but the users file and two temporary ones.
    void ReparaTodos();
    // A double click on a file of File1.
    void ReparaSelecionado();
    void Volta();

    QListWidget *File1 = nullptr; // "BANCOS DE DADOS :"
    QListWidget *List1 = nullptr; // "BANCOS DE DADOS REPARADOS:"
    QLineEdit *A2 = nullptr;      // "PRÓXIMA MANUTENÇÃO:"
    platform::PictureButton *Command3 = nullptr; // "&REPARAR"
    platform::PictureButton *Command4 = nullptr; // "&VOLTA"

private:
    // Repairs one file; answers why it failed (empty when repaired), with anything the user should
    // know besides added to `avisos`.
    QString repara(const QString &nome, const QString &temporario, QStringList &avisos);
};

} // namespace maintenance
