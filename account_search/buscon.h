#pragma once

#include "account_search/records/busca_contas.h"
#include "shell/common/hand_overs.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ComboBox;
class Grid;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
}

namespace account_search {

// The account search ("Busca - Contas"): the open accounts of one kind due in a period, in a
// chosen order or for the next 3, 7 or 30 days; the accounts of a document number, of a client
// within the period, or all of them; the count and total of what it lists. A listed account goes
// to the settlement window by its control number or a double click. It only reads.
class BUSCON : public QWidget, public shell::DataFinalDaBusca {
    Q_OBJECT
public:
    explicit BUSCON(QWidget *parent = nullptr);

    // Command1 (and the quick periods): the open accounts of the kind in the period, by due date,
    // every column written, the rows striped.
    void BuscaPeriodo();
    // The choice of an order in Combo1: the same accounts in that order, columns 0 to 6 only.
    void BUS();
    // Combo2: today through today plus 3, 7 or 30 days, then the period search.
    void PeriodoRapido();
    // Command3: the open accounts of the document number in Text2.
    void BuscaDocumento();
    // Command5: every account of the client in D8 due in the period.
    void BuscaCliente();
    // Command6 "Ver Todas".
    void VerTodas();
    // Command2: the account of the control number in Text1 to the settlement window.
    void BaixaPorControle();
    // The double click on Grid1: the account of the current row to the settlement window.
    void BaixaPelaGrade();
    // The client search's hand-back: the number into Text1, which takes the focus.
    void DevolveControle(const QString &controle);
    // What the settlement window runs after a change, deletion or settlement.
    void CorrigeDataFinal() override;
    // "&Volta": closes, and the account window's operation field takes the focus.
    void VoltaContas();

    platform::ComboBox *A26 = nullptr;          // "SELECIONE O TIPO DE BUSCA:"
    platform::ComboBox *Combo2 = nullptr;       // "PRÓXIMOS:"
    shell::DateBox *A2 = nullptr;               // "DATA INICIAL:"
    platform::PictureButton *Command17 = nullptr; // calendar of A2
    shell::DateBox *A3 = nullptr;               // "DATA FINAL:"
    platform::PictureButton *Command4 = nullptr; // calendar of A3
    platform::PictureButton *Command1 = nullptr; // period search
    QLineEdit *Text1 = nullptr;                 // "BUSCA POR CONTROLE:"
    platform::PictureButton *Command2 = nullptr; // hand-over of Text1
    QLineEdit *Text2 = nullptr;                 // "BUSCA POR Nº DOCUMENTO:"
    platform::PictureButton *Command3 = nullptr; // search by document
    platform::ComboBox *D8 = nullptr;           // "BUSCA POR ALUNO:"
    platform::PictureButton *Command5 = nullptr; // search by client
    platform::Grid *Grid1 = nullptr;
    platform::ComboBox *Combo1 = nullptr;       // "ORDENAR TABELA POR ORDEM:"
    QPushButton *Command6 = nullptr;            // "Ver Todas"
    QLabel *NN = nullptr;                       // number of accounts listed
    QLabel *D11 = nullptr;                      // total of their values
    platform::PictureButton *SSCommand2 = nullptr; // "Busca &Baixas"
    platform::PictureButton *SSCommand1 = nullptr; // "Busca &Cliente"
    platform::PictureButton *SSCommand5 = nullptr; // "&Volta"
    platform::PictureButton *SSCommand3 = nullptr; // "Busca &Plano", never shown

private:
    void montaControles();
    void ligaCampos();
    void calendario(shell::DateBox *box);
    void abreModal(const QString &janela);
    void AbreBaixa(const QString &controle);
    // Empties the grid, the count and the total.
    void zeraLista();
    // Gives the grid the accounts of the query to read as it shows them, with their count and
    // total; `comPagamento` writes columns 7 to 9 too. False after a failure, which the user has
    // been told.
    bool lista(const platform::RowQuery &consulta, bool comPagamento);
    void listaDoPeriodo(Ordem ordem, bool comPagamento);
};

} // namespace account_search
