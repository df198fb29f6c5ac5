#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ComboBox;
}

namespace accounts {

// The titles the account window writes into TT, each naming the list the window edits.
inline const QString tituloDosTipos = QStringLiteral("CADASTRO DE TIPO");
inline const QString tituloDosPlanos = QStringLiteral("CADASTRO DE PLANO DE CONTAS");
inline const QString tituloDosHistoricos = QStringLiteral("CADASTRO DE HISTÓRICOS");

// The option-list window ("Cadastro"): adds an entry to, or deletes one from, the list its title
// names: account plans, operation types or standard histories.
class C2 : public QWidget {
    Q_OBJECT
public:
    explicit C2(QWidget *parent = nullptr);

    // Each time the window becomes active, and each time Text1 takes the focus: the list's
    // entries into NOME, the text shown there untouched; then the focus goes to NOME.
    void CarregaOpcoes();
    void Inclui(); // "&Inclui"
    void Apaga();  // "&Apaga"
    void Volta();  // "Volta"

    // The data file of the list TT names; empty for a title that names none.
    QString arquivoDaLista() const;

    QLabel *TT = nullptr;
    platform::ComboBox *NOME = nullptr; // "Digite a nova opção e inclua:"
    QPushButton *Command1 = nullptr;    // "&Inclui"
    QPushButton *Command2 = nullptr;    // "&Apaga"
    QPushButton *Command3 = nullptr;    // "Volta"
    // Out of sight, last in tab order: Tab in NOME refills the list through it.
    QLineEdit *Text1 = nullptr;

private:
    // The account window's list that follows the one edited here, when that window is open.
    platform::ComboBox *listaDasContas() const;
    // This window's list and the account window's read again, after another computer's change.
    void releListas(const QString &arquivo);
};

} // namespace accounts
