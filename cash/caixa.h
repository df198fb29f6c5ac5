#pragma once

#include "accounts/records/lancamento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAction;
class QLineEdit;
class QPushButton;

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

// The grid of entries the cash book and its search show: the eight headings, the history's and
// the plan's columns as wide as each window has them, and one entry's row.
void cabecalhoDosLancamentos(platform::Grid *grid, int larguraHistorico, const QString &tituloDoPlano,
                             int larguraPlano);
QStringList linhaDoLancamento(const accounts::Lancamento &l);

// The cash book ("Caixa"): entries made by hand, today's entries with the day's debits, credits
// and balance, a chosen day's or all entries, an entry picked and deleted, the whole cash book
// (and on a second word all accounts) emptied; it opens its search and its reports.
class CAIXA : public QWidget {
    Q_OBJECT
public:
    explicit CAIXA(QWidget *parent = nullptr);

    // The commands.
    void Grava();               // "Grava"
    void AbreBuscaCaixa();      // "Pesquisa"
    void AbreImpressaoCaixa();  // "Relatórios"
    void Apaga();               // "Apaga"
    void ApagaTudo();           // "Apaga tudo"
    void Volta();               // "Volta"
    void BuscaDia();            // "< BUSCA": the day in A1
    void VerTodos();            // "> VER TODOS"
    // Double click on a listed entry: its values into the fields.
    void Seleciona(int linha);

    // The plan the reports window prints its plan report for.
    QString PlanoDoCaixa() const;

    shell::DateBox *A1 = nullptr;        // "DATA:"
    platform::ComboBox *A2 = nullptr;    // "OPERAÇÃO:"
    QLineEdit *A3 = nullptr;             // "Nº DOC.:"
    platform::ComboBox *A4 = nullptr;    // "TIPO:"
    shell::MoneyBox *A5 = nullptr;       // "VALOR:"
    platform::ComboBox *A6 = nullptr;    // "HISTÓRICO:"
    platform::ComboBox *Combo1 = nullptr; // "PLANO DE CONTAS:"
    platform::Grid *Grid1 = nullptr;     // "MOVIMENTAÇÃO DO DIA"
    QLineEdit *NN = nullptr;             // the current entry's code, bottom left
    QLineEdit *A7 = nullptr;             // "DÉBITOS:"
    QLineEdit *A8 = nullptr;             // "CRÉDITO:"
    QLineEdit *A9 = nullptr;             // "SALDO DO DIA:"
    QPushButton *Command3 = nullptr;     // "< BUSCA"
    QPushButton *Command4 = nullptr;     // "> VER TODOS"

    platform::PictureButton *Command16 = nullptr;  // "Grava"
    platform::PictureButton *Command23 = nullptr;  // "Pesquisa"
    platform::PictureButton *Command5 = nullptr;   // "Relatórios"
    platform::PictureButton *Command11 = nullptr;  // "Apaga"
    platform::PictureButton *Command37 = nullptr;  // "Apaga tudo"
    platform::PictureButton *SSCommand8 = nullptr; // "Volta"

    // A caption of the fields, for the messages that name one.
    QString rotulo(const QString &coluna) const;

private:
    int constroiComandos();
    void constroiCampos(int topo);
    void ligaCampos();
    // Lists, school name, defaults and today's view: at opening and after each deletion.
    void carrega();
    void zeraTotais();
    // A view: the entries read, listed in the grid and totalled under it.
    void mostra(const platform::ReadResult<QList<accounts::Lancamento>> &lidos);
    void mostraTotais(const platform::ReadResult<accounts::TotaisDoCaixa> &totais);
    // An entry's values into the fields and its code into NN: the entry "Apaga" compares.
    void mostraNosCampos(const accounts::Lancamento &l);
    // "Apaga" of the entry NN names as this window showed it; the stored one when she asks to see
    // what another computer made of it.
    std::optional<accounts::Lancamento> apagaMostrado();

    QString m_nomeEscola;
    // The entries behind the grid's data rows, in the same order; none when the grid reads the
    // whole book as it shows it (m_livroInteiro), a chosen row then read again by its code.
    QList<accounts::Lancamento> m_listados;
    bool m_livroInteiro = false;
    // The entry the fields and NN were last given (picked or saved), as it was then: a delete
    // compares it with what is stored under its code, which another computer may have given to an
    // entry of its own meanwhile. Once this window deleted it, "Apaga" has nothing more to do.
    std::optional<accounts::Lancamento> m_mostrado;
    bool m_apagadoAqui = false;
};

} // namespace cash
