#pragma once

#include "accounts/records/conta.h"
#include "shell/common/hand_overs.h"
#include "shell/common/record_binding.h"

#include <QDialog>

class QLineEdit;

namespace platform {
class ComboBox;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace accounts {

// The settlement window ("Contas", titled "Baixa"): one account handed over by the account search,
// with its days late and interest; changed, deleted or settled, the payment posted to the cash book
// on the user's word, and a payment voucher printed once it is settled. Modal over the search.
class bxx : public QDialog, public shell::MostraContaNaBaixa {
    Q_OBJECT
public:
    explicit bxx(QWidget *parent = nullptr);

    // The account search's hand-over: the control number written into NN, the window shown modal.
    void mostraConta(const QString &controle) override;

    // Each time NN receives the focus: the account of that number into the boxes.
    void CarregaBaixa();
    // Leaving the interest rate: the interest and the amount to pay.
    void CalculaJuros();

    void Confirma();            // "&Confirma"
    void Altera();              // "&Altera"
    void Apaga();               // "A&paga"
    void Volta();               // "&Volta"
    void ImprimeComprovante();  // ">Imprimir Recibo"

    QLineEdit *NN = nullptr;              // the control number, under the title
    platform::ComboBox *D1 = nullptr;     // "OPERAÇÃO:"
    shell::DateBox *D2 = nullptr;         // "DATA EMISSÃO:"
    QLineEdit *D4 = nullptr;              // "Nº DOC.:"
    shell::DateBox *D3 = nullptr;         // "DATA VENC.:"
    shell::DateBox *PG = nullptr;         // "DT.OPERAÇÃO:"
    platform::ComboBox *D7 = nullptr;     // "TIPO:"
    platform::MaskedEdit *D5 = nullptr;   // "VALOR:"
    platform::ComboBox *D6 = nullptr;     // "HISTÓRICO:"
    platform::MaskedEdit *VP = nullptr;   // "VLR. OPERAÇÃO:"
    platform::ComboBox *D8 = nullptr;     // "PLANO DE CONTA:"
    QLineEdit *DVP = nullptr;             // "Nº DOC:"
    QLineEdit *D9 = nullptr;              // "CLIENTE:"
    QLineEdit *G1 = nullptr;              // "DIAS ATRASO"
    platform::MaskedEdit *G2 = nullptr;   // "JUROS P/ DIA" %
    platform::MaskedEdit *G3 = nullptr;   // "VALOR JUROS"

    platform::PictureButton *SSCommand4 = nullptr; // "&Confirma"
    platform::PictureButton *SSCommand1 = nullptr; // "&Altera"
    platform::PictureButton *SSCommand3 = nullptr; // "A&paga"
    platform::PictureButton *SSCommand5 = nullptr; // "&Volta"
    platform::PictureButton *Command1 = nullptr;   // ">Imprimir Recibo"

    // A column of the account as the messages name it: the caption of its box.
    QString rotulo(const QString &coluna) const;

private:
    void constroiCampos();
    void ligaCampos();
    void carrega();
    // The boxes bound to the account: its own fields, which a change and a settlement write, and
    // the settlement's, which only a settlement writes.
    void ligaAConta();

    // A date box left holding no real day takes today.
    // The checks "&Altera" and "&Confirma" share before anything is read; false when they stop.
    bool camposObrigatorios();
    // The account as the boxes hold it, over the stored one; empty when an amount is none (told).
    std::optional<Conta> contaNaTela(const Conta &guardada);
    // The settlement as the boxes hold it, over the account: empty when the payment date, the days
    // late, the rate or the interest is refused (told, focused).
    std::optional<Conta> baixaNaTela(const Conta &conta);
    // The account search's end date made valid, when the search is open.
    void corrigeDataFinalDaBusca();
    // The end of a change or a deletion: the failure told, or the success told and the window closed.
    void terminaGravacao(const ResultadoConta &r, const QString &oQue, const QString &sucesso);
    // Why a write of the account wrote nothing, told: settled, changed or deleted on another
    // computer since the window loaded it (a reload offered), or a failure to `oQue`.
    void naoGravou(const ResultadoConta &r, const QString &oQue);

    shell::RecordBinding<Conta> m_tela;  // D1 to D9, the amounts and the control number
    shell::RecordBinding<Conta> m_baixa; // the payment date, its document, days late and interest

    // Set by a settlement made here, so that a second "&Confirma" posts nothing twice.
    bool m_baixada = false;
    // The account as the window last loaded (or settled) it: every write checks, inside its own
    // transaction, that the stored account is still this one, so nothing another computer did
    // meanwhile is overwritten. None until an account is loaded.
    std::optional<Conta> m_mostrada;
};

} // namespace accounts
