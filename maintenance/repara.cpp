/*
 * The maintenance window lists the program folder's .Mdb files once when built. It then repairs
 * every listed file on "&REPARAR", or the double-clicked one, naming each repaired file in List1
 * and showing a next-maintenance date. Both paths go through repara, which calls reparaArquivo and
 * collects reasons and warnings, so the user gets one message after the work. The repair of all
 * files uses TMPZ.Mdb and leaves three files out; the single repair uses TMP.Mdb. Work runs in the
 * slot under a busy pointer.
 */
#include "maintenance/repara.h"

#include "maintenance/records/reparo.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QStyle>

namespace maintenance {

using platform::services;

REPARA::REPARA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REPARA"));
    setWindowTitle(QStringLiteral("Manutenção"));
    // No buttons on the title bar; the window stands where it was designed to, not centred.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(platform::fromTwips(7800), platform::fromTwips(5280));
    move(platform::fromTwips(1200), platform::fromTwips(1200));

    const platform::TwipsLayout at(this);
    File1 = at.field(new QListWidget(this), "File1", QStringLiteral("BANCOS DE DADOS :"), 240, 480, 3480, 3480);
    List1 = at.field(new QListWidget(this), "List1", QStringLiteral("BANCOS DE DADOS REPARADOS:"), 3960, 480, 3600,
                     3480);
    // List1 only reports this window's repairs, so nothing in it can be selected.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    A2 = at.field(new QLineEdit(this), "A2", QStringLiteral("PRÓXIMA MANUTENÇÃO:"), 240, 4440, 1800, 315);
    // Written only by repara, after a successful repair.
    A2->setReadOnly(true);

    Command3 = at.place(new platform::PictureButton(QStringLiteral("&REPARAR"), this), "Command3", 3960, 4200, 1680,
                        840);
    platform::showMeaning(Command3, platform::Meaning::Repair);
    Command3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command3->setToolTip(QStringLiteral("Repara e Compacta."));
    connect(Command3, &QToolButton::clicked, this, &REPARA::ReparaTodos);
    Command4 = at.place(new platform::PictureButton(QStringLiteral("&VOLTA"), this), "Command4", 5880, 4200, 1680, 840);
    platform::showMeaning(Command4, platform::Meaning::Back);
    Command4->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command4->setToolTip(QStringLiteral("Volta"));
    connect(Command4, &QToolButton::clicked, this, &REPARA::Volta);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the window like "&VOLTA".
    connect(esc, &QShortcut::activated, this, &REPARA::Volta);

    connect(File1, &QListWidget::itemDoubleClicked, this, &REPARA::ReparaSelecionado);
    platform::tabChain({File1, List1, A2, Command3, Command4});

    // Listed once: files that come or go while the window is open show at its next opening. The
    // temporary file of a repair cut short is gone first, so it is not offered as a data file.
    limpaSobrasDeReparos();
    // A false answer from the clearing is not acted on: a leftover that stays is met and reported
    // by reparaArquivo for the file being repaired.
    File1->addItems(arquivosParaReparar());
}

// The date is rewritten at each success, to today plus ten days (repaired on 5 March, it shows 15
// March). Warnings are kept even when the file failed.
QString REPARA::repara(const QString &nome, const QString &temporario, QStringList &avisos)
{
    const Reparo reparo = reparaArquivo(nome, temporario);
    if (!reparo.aviso.isEmpty())
        avisos << reparo.aviso;
    if (!reparo.reparado)
        return reparo.falha;
    A2->setText(platform::screenDate(services().today().addDays(10)));
    List1->addItem(nome);
    return {};
}

void REPARA::ReparaTodos()
{
    QStringList arquivos;
    // Every listed file is taken, not the selection.
    for (int i = 0; i < File1->count(); ++i)
        arquivos << File1->item(i)->text();
    // With no files listed, nothing is asked.
    if (arquivos.isEmpty())
        return;
    // Singular for one file; for four it reads "Deseja reparar os 4 Bancos de Dados existentes?".
    const QString pergunta =
        arquivos.size() == 1 ? QStringLiteral("Deseja reparar o Banco de Dado existente?")
                             : QStringLiteral("Deseja reparar os %1 Bancos de Dados existentes?").arg(arquivos.size());
    if (services().message(pergunta, {}, platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;

    // Cleared first so List1 shows only this run's repaired files.
    List1->clear();
    QStringList falhas;
    QStringList avisos;
    {
        // Scoped so the pointer comes back before the final message.
        const platform::BusyPointer ampulheta;
        for (const QString &nome : std::as_const(arquivos)) {
            // Skipped files count as neither repaired nor failed.
            if (ficaForaDoReparoGeral(nome))
                continue;
            const QString falha = repara(nome, temporarioDoReparoGeral, avisos);
            if (!falha.isEmpty())
                falhas << QStringLiteral("%1: %2").arg(nome, falha);
        }
    }
    // Also reached when every listed file was skipped.
    if (falhas.isEmpty()) {
        services().message((QStringList{QStringLiteral("Operação realizada com sucesso.")} + avisos).join(u'\n'), {},
                           platform::Icon::Information);
        return;
    }
    // Repaired files stay named in List1; the message lists only failures, one "name: reason" per
    // line, then the warnings.
    services().message((QStringList{QStringLiteral("Não foi possível reparar estes arquivos, que ficaram como "
                                                   "estavam:")}
                        + falhas + avisos)
                           .join(u'\n'),
                       {}, platform::Icon::Warning);
}

void REPARA::ReparaSelecionado()
{
    // Reached by double-click, but it acts on the selection; only its first item is repaired.
    const QList<QListWidgetItem *> marcados = File1->selectedItems();
    if (marcados.isEmpty()) {
        services().message(QStringLiteral("Selecione o Banco de dados a ser reparado."), {},
                           platform::Icon::Information);
        return;
    }
    const QString nome = marcados.first()->text();
    QStringList avisos;
    // The lambda bounds the busy pointer to the repair itself.
    const QString falha = [&] {
        const platform::BusyPointer ampulheta;
        return repara(nome, temporarioDoReparoDeUm, avisos);
    }();
    if (falha.isEmpty()) {
        services().message((QStringList{QStringLiteral("Banco de Dados reparado com sucesso.")} + avisos).join(u'\n'),
                           {}, platform::Icon::Information);
        return;
    }
    services().message((QStringList{QStringLiteral("O arquivo %1 não foi reparado: %2. Ele ficou como estava.")
                                        .arg(nome, falha)}
                        + avisos)
                           .join(u'\n'),
                       {}, platform::Icon::Warning);
}

void REPARA::Volta()
{
    // Reached from "&VOLTA" and from Escape.
    close();
}

} // namespace maintenance
