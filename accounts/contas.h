#pragma once

#include "accounts/records/conta.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class ComboBox;
class Grid;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
class MoneyBox;
} // namespace shell

namespace accounts {

// The account window ("Contas"): one account payable or receivable entered at a time, the
// accounts of the chosen operation that fall due today, the last account repeated for a new due
// date; from here the account search, the report chooser and the option lists are opened.
class Contas : public QWidget {
    Q_OBJECT
public:
    explicit Contas(QWidget *parent = nullptr);

    // The commands of the picture buttons.
    void IncluiConta();   // "&Inclui"
    void Limpa();         // "&Limpa"
    void RelancaConta();  // "&Relança"
    void AbreBuscaContas();      // "&Busca"
    void AbreImpressaoContas();  // "I&mprime"
    void Volta();         // "&Volta"

    // Enter in D1: the open accounts of the chosen operation due today, and their total.
    void VencimentosDoDia();
    // Leaving NN: the account of that control number shown, when there is one.
    void CarregaConta();
    // The calendar beside the due date.
    void Calendario();
    // The hand buttons: the option-list window, titled for the list to edit.
    void AbreCadastroOpcao(const QString &titulo);

    // The school's name the window shows, which it writes into each account.
    QString NomeEscolaContas() const;

    platform::ComboBox *D1 = nullptr;  // "OPERAÇÃO:"
    shell::DateBox *D2 = nullptr;      // "DATA EMISSÃO:"
    shell::DateBox *D3 = nullptr;      // "DATA VENC.:"
    QLineEdit *D4 = nullptr;           // "Nº DOC.:"
    shell::MoneyBox *D5 = nullptr;     // "VALOR:"
    platform::ComboBox *D7 = nullptr;  // "TIPO:"
    platform::ComboBox *D6 = nullptr;  // "HISTÓRICO:"
    platform::ComboBox *D8 = nullptr;  // "PLANO DE CONTAS:"
    platform::ComboBox *D9 = nullptr;  // "CLIENTE / ALUNO:"
    QLineEdit *D10 = nullptr;          // "TELEFONE:"
    QLineEdit *NN = nullptr;           // the control number, at the bottom left
    platform::Grid *Grid1 = nullptr;   // "CONTAS COM VENCIMENTO NA DATA DE HOJE"
    QLabel *NOME = nullptr;            // the school's name
    shell::MoneyBox *D11 = nullptr;    // "TOTAL:"

    platform::PictureButton *SSCommand3 = nullptr;  // "&Inclui"
    platform::PictureButton *SSCommand10 = nullptr; // "&Limpa"
    platform::PictureButton *SSCommand6 = nullptr;  // "&Relança"
    platform::PictureButton *SSCommand4 = nullptr;  // "&Busca"
    platform::PictureButton *SSCommand7 = nullptr;  // "I&mprime"
    platform::PictureButton *SSCommand5 = nullptr;  // "&Volta"
    platform::PictureButton *Command3 = nullptr;    // the calendar, beside D3
    platform::PictureButton *Command1 = nullptr;    // the types' option list, beside D7
    platform::PictureButton *Command4 = nullptr;    // the histories' option list, beside D6
    platform::PictureButton *Command2 = nullptr;    // the plans' option list, beside D8

private:
    void constroiComandos();
    void constroiCampos();
    void ligaCampos();
    void carrega();

    // A date box left empty or holding no real day takes today.
    void mostra(const Conta &conta);
    // The new account's row in the list, its amount as the box held it when it was included.
    void listaVencimento(const Conta &conta, const QString &valorDaCaixa);
    void somaAoTotal(const std::optional<platform::Money> &valor);

    // The number "&Relança" proposed, until an account is stored, loaded or the window cleared.
    // It belongs to no account yet: one another computer stores under it meanwhile is neither
    // loaded over the copy being typed nor taken for the account shown, and "&Inclui" numbers
    // the copy itself.
    QString m_controleProposto;
};

} // namespace accounts
