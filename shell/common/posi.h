#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace shell {

// The small dialog in which the user picks a student's new position in a class.
class Posi : public QDialog {
    Q_OBJECT
public:
    explicit Posi(QWidget *parent = nullptr);

    // Shows the dialog modally on the position (its item is found ignoring case). True only when
    // the user confirmed with "OK" an item other than the position given, which then replaces it;
    // false and the position untouched otherwise.
    static bool NovaPosição(QString &posicao);

    // NovaPosição's steps before and after the modal wait, apart so the dialog can be driven
    // directly.
    void prepara(const QString &posicao);
    bool resultado(QString &posicao) const;

    QString status() const { return m_status; }
    bool mudou() const { return m_mudou; }

    // The commands: a choice on the list, "OK", and "Cancela" (also Esc and the close box).
    void escolha();
    void confirma();
    void reject() override;

    QFrame *Shape1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *A1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    QString m_status;
    bool m_mudou = false;
};

} // namespace shell
