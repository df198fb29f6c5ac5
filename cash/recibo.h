#pragma once

#include "accounts/records/conta.h"
#include "cash/records/recibo.h"
#include "platform/report/report.h"
#include "registrations/records/aluno.h"
#include "shell/common/record_binding.h"

#include <QList>
#include <QMainWindow>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace platform {
class ComboBox;
class Grid;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
class MoneyBox;
} // namespace shell

namespace cash {

// The receipt window ("Recibo"): a numbered receipt for money the school receives, the payer's
// address and CPF from the student register, the payer's open receivables to choose from, the
// amount in words. Saving stores the receipt, credits the cash book and settles the chosen
// account, all at once; a stored receipt is shown again by its number, changed, deleted, printed.
class RECIBO : public QMainWindow {
    Q_OBJECT
public:
    explicit RECIBO(QWidget *parent = nullptr);

    void Grava();   // "Grava  "
    void Limpa();   // "Limpa   "
    void Altera();  // "Altera   "
    void Apaga();   // "Apaga"
    void Busca();   // "Busca  "
    void Imprime(); // "Imprime  "
    void Volta();   // "Volta"

    // The receipt search's hand-back: the number into R1, the focus on it; the receipt shows when
    // the user leaves R1.
    void recebeNumero(const QString &numero);

    // Leaving R1: the receipt of that number into the boxes, unless the boxes already belong to
    // that number (the one proposed, saved, or looked up last).
    void CarregaRecibo();
    // Leaving R2: the payer's register data and open receivables.
    void BuscaPagador();
    // A click on a receivable of the grid (grid row numbering, 0 the headings).
    void EscolheConta(int row);

    QLineEdit *R1 = nullptr;            // "NÚMERO:"
    platform::ComboBox *R2 = nullptr;   // "RECEBEMOS DE:"
    QLineEdit *R3 = nullptr;            // "CPF:"
    shell::DateBox *R4 = nullptr;       // "DATA:"
    QLineEdit *R5 = nullptr;            // "ENDEREÇO:"
    QLineEdit *R6 = nullptr;            // "BAIRRO:"
    QLineEdit *R7 = nullptr;            // "CIDADE:"
    platform::ComboBox *R8 = nullptr;   // "UF:"
    shell::MoneyBox *R9 = nullptr;      // "A IMPORTÂNCIA DE:"
    QLineEdit *R10 = nullptr;           // the amount in words, beside R9
    QPlainTextEdit *R11 = nullptr;      // "REFERENTE:"
    QLineEdit *R12 = nullptr;           // "BANCO / Nº CHEQUE"
    platform::ComboBox *R13 = nullptr;  // "RECEBIDO POR:"
    QLineEdit *R15 = nullptr;           // hidden: the school's header, saved with each receipt
    QLineEdit *R16 = nullptr;
    QLineEdit *R17 = nullptr;
    QLineEdit *R18 = nullptr;
    QLineEdit *R19 = nullptr;
    QLineEdit *R20 = nullptr;
    QLineEdit *R21 = nullptr;
    platform::Grid *Grid1 = nullptr;    // the payer's open receivables
    QLineEdit *nn = nullptr;            // hidden: control number of the account chosen; empty: none
    shell::DateBox *A2 = nullptr;       // hidden: the due dates the grid covers, from
    shell::DateBox *A3 = nullptr;       // hidden: to

    platform::PictureButton *SSCommand1 = nullptr; // "Grava  "
    platform::PictureButton *SSCommand2 = nullptr; // "Limpa   "
    platform::PictureButton *SSCommand4 = nullptr; // "Altera   "
    platform::PictureButton *SSCommand5 = nullptr; // "Apaga"
    platform::PictureButton *SSCommand6 = nullptr; // "Busca  "
    platform::PictureButton *SSCommand7 = nullptr; // "Imprime  "
    platform::PictureButton *SSCommand8 = nullptr; // "Volta"

    // What the receipt is printed with, kept between prints as a report control keeps it.
    platform::ReportSettings Report1;

    // The caption of each column of a receipt, for the messages that name a field.
    shell::RotuloDaColuna rotulos() const { return m_tela.rotulos(tabelaRecibo()); }

private:
    void constroiCampos(QWidget *area);
    void constroiComandos(QWidget *area);
    void ligaCampos();
    void carrega();

    void proximoNumero();
    void esvaziaGrade();
    // The payer's open receivables read into the grid.
    void mostraContasDe(const QString &pagador);
    // The account chosen dropped: none is settled by the next save.
    void esqueceEscolha();
    // The chosen account was changed on another computer since it was chosen: told what changed,
    // and offered the payer's open accounts read again.
    void contaAlteradaEmOutro(const std::optional<accounts::Conta> &agora);
    void escreveExtenso();
    // The account chosen is dropped when the boxes now show another payer than the one it was
    // chosen for.
    void confereEscolha();
    // The receipt as the boxes hold it; none when its date or amount is no date or amount (told).
    std::optional<Recibo> reciboNaTela();
    // The receipt the boxes were loaded with (or last changed as), when R1 still names it; none
    // for a receipt this window did not load.
    std::optional<Recibo> carregado() const;
    // Altera and Apaga of the receipt the boxes were loaded with: compared, inside the write, with
    // what is stored now.
    void alteraCarregado(const Recibo &carregado);
    void apagaCarregado(const Recibo &carregado);
    // The receipt of that number into the boxes again, whatever they hold.
    void recarrega(const QString &numero);
    // The boxes bound to the receipt's fields (with the two required ones), and to the register's
    // payer.
    void ligaAoRecibo();
    shell::RecordBinding<Recibo> m_tela;
    shell::RecordBinding<registrations::Aluno> m_pagador;

    QList<accounts::Conta> m_contas;   // the grid's data rows, in order
    QString m_pagadorDaEscolha;        // the payer the chosen account (nn) was chosen for
    // The chosen account (nn) as the grid showed it when it was chosen, which filled the amount
    // and the reference: the save settles it only while it is stored so.
    std::optional<accounts::Conta> m_escolhida;
    // The number offered for a new receipt, until a receipt is saved or loaded: kept as it was, it
    // gives way to the next free one when another computer saves under it first.
    QString m_numeroProposto;
    // The number the boxes belong to: proposed, saved, or looked up when R1 was last left.
    QString m_numeroDosCampos;
};

} // namespace cash
