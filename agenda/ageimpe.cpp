/*
 * A fixed-size window for printing agenda reports: the user picks one of three report options,
 * enters a period and, for two of the options, a company name or a staff name, then prints. The
 * constructor places every widget and sets up the tab and Enter order. It also gives Report1 its
 * data file and preview destination, which no other method here changes. Imprimir checks the
 * inputs and picks a template from the checked option. It then fills Report1's formula and takes
 * the selection from selecao, which reads the same checks and texts, before handing Report1 to
 * platform::runReport.
 */
#include "agenda/ageimpe.h"

#include "agenda/records/contato.h"
#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace agenda {

using platform::services;

ageimpe::ageimpe(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ageimpe"));
    setWindowTitle(QStringLiteral("Relatórios -> Agenda"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(9000), platform::fromTwips(4320));
    platform::fillBackground(this, platform::windowColour);

    const platform::TwipsLayout at(this);
    // The picture along the left edge.
    auto *figura = at.place(new QFrame(this), "Image1", 0, 0, 1080, 4320);
    platform::fillBackground(figura, platform::fromBgr(0x804000));

    at.place(new QLabel(QStringLiteral("Entre marque a opção desejada, entre com os dados e clique em imprimir:"), this),
             "Label1", 1200, 120, 6960, 240);
    Option1 = at.place(new QRadioButton(QStringLiteral("> RELATÓRIO GERAL POR PERÍODO DE AGENDAMENTO"), this), "Option1",
                       1200, 480, 6840, 300);
    Option2 = at.place(new QRadioButton(QStringLiteral("> RELATÓRIO POR PERÍODO E EMPRESA."), this), "Option2", 1200,
                       840, 6840, 300);
    Option3 = at.place(new QRadioButton(QStringLiteral("> RELATÓRIO POR PERÍODO E AGENDADO PARA."), this), "Option3",
                       1200, 1200, 6840, 300);
    D1 = at.field(new shell::DateBox(this), "D1", QStringLiteral("DT.INICIAL:"), 1200, 1860, 1200, 315);
    D2 = at.field(new shell::DateBox(this), "D2", QStringLiteral("DT.FINAL:"), 2520, 1860, 1200, 315);
    a2 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "a2",
                  QStringLiteral("NOME DA EMPRESA"), 1200, 2520, 3360, 315);
    PP6 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "PP6",
                   QStringLiteral("AGENDAR PARA:"), 4680, 2520, 3360, 315);
    Command4 = at.place(new platform::Button(QStringLiteral("> &SELECIONAR"), this), "Command4", 1200, 3240, 2280, 480);
    SSCommand2 = at.place(new platform::Button(QStringLiteral("> &IMPRIMIR      "), this), "SSCommand2", 3600, 3240, 2280, 480);
    SSCommand4 = at.place(new platform::PictureButton(QString(), this), "SSCommand4", 8280, 60, 600, 540);
    platform::showMeaning(SSCommand4, platform::Meaning::Back, platform::rowPictureSize);
    SSCommand4->setToolTip(QStringLiteral("Volta"));

    // Tab runs through the options first, then the dates, the names and the buttons, in this
    // list's order.
    platform::tabChain({Option1, Option2, Option3, D1, D2, a2, PP6, Command4, SSCommand2, SSCommand4});
    using platform::EnterKey;
    // The radio buttons are not in the fieldEntry list below, so Enter on an option is handed to
    // shell::EnterTab instead.
    for (QRadioButton *opcao : {Option1, Option2, Option3})
        platform::onKeyPress(opcao, [this](int &key) { shell::EnterTab(this, key); });
    platform::fieldEntry(this, {D1, D2, a2, PP6}, EnterKey::NextField, platform::Entering::SelectsAll);
    // Each date box is handled when focus leaves it, so a bad date is dealt with before the print
    // button is reached.
    platform::onLeave(D1, [this] { D1->todayWhenInvalid(); });
    platform::onLeave(D2, [this] { D2->todayWhenInvalid(); });
    connect(Command4, &QPushButton::clicked, this, &ageimpe::Selecionar);
    connect(SSCommand2, &QPushButton::clicked, this, &ageimpe::Imprimir);
    connect(SSCommand4, &QAbstractButton::clicked, this, &ageimpe::Volta);

    shell::CentraForm(this);
    // Both dates start at the same day, so an untouched window reports on a single day.
    const QDate hoje = services().today();
    D1->setDate(hoje);
    D2->setDate(hoje);
    // These two settings are set once here; Imprimir changes only the template, the formula and
    // the selection, so every print goes to preview from this file.
    Report1.dataFile = arquivoAgenda;
    Report1.destination = platform::ReportDestination::Preview;
}

void ageimpe::Selecionar()
{
    services().printSetup();
}

platform::Selection ageimpe::selecao() const
{
    // The period on column A5 is always part of the selection. Option2 adds a like match of A2
    // against the company text, and Option3 one of A10 against the staff text. With Option1 or no
    // option checked, only the period remains.
    platform::Selection periodo = platform::Selection::between(QStringLiteral("A5"), D1->date(), D2->date());
    if (Option2->isChecked())
        return periodo && platform::Selection::like(QStringLiteral("A2"), a2->currentText());
    if (Option3->isChecked())
        return periodo && platform::Selection::like(QStringLiteral("A10"), PP6->currentText());
    return periodo;
}

void ageimpe::Imprimir()
{
    // A date that fails here stops the print before Report1 is touched, so the last print's
    // settings stay as they were.
    if (!D1->realDateForCommand() || !D2->realDateForCommand())
        return;
    QString modelo;
    if (Option2->isChecked()) {
        // An empty name is refused with a message, and focus goes to the box that needs filling.
        if (a2->currentText().isEmpty()) {
            services().message(QStringLiteral("Selecione a empresa antes."));
            a2->setFocus();
            return;
        }
        modelo = QStringLiteral("TELE3.rpt");
    } else if (Option3->isChecked()) {
        if (PP6->currentText().isEmpty()) {
            services().message(QStringLiteral("Selecione o funcionário antes."));
            PP6->setFocus();
            return;
        }
        modelo = QStringLiteral("TELE2.rpt");
    } else if (Option1->isChecked()) {
        modelo = QStringLiteral("TELE1.rpt");
    } else {
        // No option checked ends the print without any message.
        return;
    }
    Report1.templateName = modelo;
    // The DATAS formula shows the period as the two boxes' texts joined by " até ".
    Report1.formulas.insert(QStringLiteral("DATAS"), D1->text() + QStringLiteral(" até ") + D2->text());
    // The selection is rebuilt at each print from the current checks and texts.
    Report1.selection = selecao();
    // The outcome of runReport goes to shell::avisaRelatorio.
    shell::avisaRelatorio(platform::runReport(Report1));
}

void ageimpe::Volta()
{
    close();
}

} // namespace agenda
