#pragma once

#include "account_reports/records/rela3.h"
#include "platform/report/report.h"
#include "platform/services.h"

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QRadioButton;

namespace platform {
class PictureButton;
class TwipsLayout;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace account_reports {

// What the three account-report windows share: the caption and heading, the title the report
// chooser writes, the two period boxes, the three picture buttons and the print itself, which
// stages the chosen accounts into Rela3 and prints them. Each window adds its own criterion and
// order options and says which accounts, heading and template a title stands for.
class JanelaDeImpressao : public QWidget {
    Q_OBJECT
public:
    // The chooser hands over the report's title; the window keeps everything else it holds.
    void recebeTitulo(const QString &titulo);

    void Imprime();   // "&Imprime"
    void Seleciona(); // "&Seleciona": the printer dialog
    void Volta();     // "&Volta"

    QLabel *TT = nullptr;         // the report's title
    shell::DateBox *A2 = nullptr; // "DATA INICIAL:"
    shell::DateBox *A3 = nullptr; // "DATA FINAL:"
    platform::PictureButton *SSCommand7 = nullptr; // "&Imprime"
    platform::PictureButton *Seleciona_ = nullptr; // "&Seleciona" (SSCommand3 or SSCommand1)
    platform::PictureButton *SSCommand5 = nullptr; // "&Volta"

    // The two report controls: the first previews, the second prints. Each print names the
    // staging file and the template on the one the answer chose.
    platform::ReportSettings Report1;
    platform::ReportSettings Report2;

    // The texts the period boxes are put right to.
    static const QString inicioPadrao; // "30/12/1900"
    static const QString fimPadrao;    // "30/12/2099"

    // A date as the report prints its period: the day without a leading zero ("5/03/2020").
    static QString textoDoPeriodo(const QDate &data);

protected:
    struct Secao {
        Escolha escolha;
        Cabecalho cabecalho;
        QString modelo; // the template, "R6.rpt"
    };

    // `selecionaNome` is the objectName of the "&Seleciona" button, which the windows name apart.
    JanelaDeImpressao(const char *nome, int largura, int altura, int esquerda, int topo, const char *selecionaNome,
                      QWidget *parent);

    // The frame under the buttons, with TT across its top; the windows place their boxes in it.
    QFrame *moldura(const platform::TwipsLayout &at, int altura);
    // The hint along the bottom.
    void dica(const platform::TwipsLayout &at, const QString &texto, int topo);

    // When the criterion box is empty: says so, puts the focus in it and answers true.
    virtual bool faltaCriterio() { return false; }
    // The section the title (and the chosen order) stands for; none when the window has none.
    virtual std::optional<Secao> secao(const QDate &inicio, const QDate &fim) const = 0;
    // The buttons of the question whether to preview.
    virtual platform::Buttons botoesDaPergunta() const { return platform::Buttons::YesNoCancel; }

    // For the print: a box left empty takes `padrao`; false, and the print stops, when it holds a
    // date typed that does not exist (it takes `padrao`, and the user is told).
    static bool corrigeData(shell::DateBox *box, const QString &padrao);
    // Leaving the box puts it right so; an empty `padrao` stands for today's date.
    static void corrigeAoSair(shell::DateBox *box, const QString &padrao);
    // Enter in the box puts the focus on `proxima`; the key itself goes on.
    static void enterVaiPara(QWidget *box, QWidget *proxima);

    // The period boxes side by side under the title.
    void caixasDoPeriodo(const platform::TwipsLayout &at);
    // The three orders stacked at the right of the period, the first chosen.
    struct Ordens {
        QRadioButton *T1;
        QRadioButton *T2;
        QRadioButton *T3;
    };
    Ordens ordens(const platform::TwipsLayout &at);
    // The criterion box empty: the message, the focus in the box, and true.
    static bool faltaTexto(const QString &texto, QWidget *caixa, const QString &mensagem);
    // The kind of account a title stands for: the operation and the status it requires.
    struct Especie {
        QString titulo;
        QString operacao;
        QString situacao;
        bool quitadas() const { return situacao == accounts::contaQuitada; }
    };
    // The kind the title names, among the window's four titles.
    std::optional<Especie> especie(const QString &aPagar, const QString &aReceber, const QString &pagas,
                                   const QString &recebidas) const;
    // The section of that kind and period, by due date, before the window's own choices.
    static Secao secaoDa(const Especie &e, const QDate &inicio, const QDate &fim);

private:
    void imprimeNo(platform::ReportSettings &relatorio, const Secao &secao);
};

} // namespace account_reports
