/*
 * Runs a small student search window: leaving NOME lists the students whose names contain its
 * text, with number and name. Enter in NOME moves the focus to the list, and the leave starts the
 * search. Enter or a double click on the list takes the current row's number into the hidden
 * Text1. Copia then reads that student and hands it to the student window, opening it if closed,
 * and closes the search. A failed read is told and the search stays open.
 */
#include "registrations/pesaluno.h"

#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/alunos.h"
#include "registrations/records/aluno.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/window_names.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace registrations {

PESALUNO::PESALUNO(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PESALUNO"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setFixedSize(platform::fromTwips(7800), platform::fromTwips(6180));

    const platform::TwipsLayout at(this);
    Label1 = at.place(new QLabel(QStringLiteral("DIGITE O NOME DESEJADO (O MAIS PRÓXIMO POSSÍVEL) E TECLE [ENTER]:"), this),
                      "Label1", 120, 120, 7560, 255);
    NOME = at.place(new QLineEdit(this), "NOME", 120, 405, 7560, 315);
    DBGrid1 = at.place(new platform::BoundList(this), "DBGrid1", 120, 840, 7560, 4440);
    DBGrid1->setColumns({{QStringLiteral("Número"), QStringLiteral("C1"), 900},
                         {QStringLiteral("Nome do Aluno(a)"), QStringLiteral("C2"), 6240}});
    Label2 = at.place(new QLabel(QStringLiteral("APÓS A PESQUISA, DE UM DUPLO CLIQUE SOBRE O NOME DESEJADO."), this),
                      "Label2", 120, 5400, 6000, 255);
    Command1 = at.place(new platform::PictureButton(QStringLiteral("&VOLTA"), platform::Meaning::Back, this),
                        "Command1", 6360, 5340, 1320, 495);

    // The picked number passes through here; nobody sees it or types into it.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->hide();

    platform::tabChain({NOME, DBGrid1, Command1});
    platform::fieldEntry(this, {NOME}, platform::EnterKey::Typed, platform::Entering::SelectsAll);
    // Enter goes to the list at once; the list itself never sees that key, so it picks nothing yet.
    platform::onKeyPress(NOME, [this](int &key) {
        // 13 is the carriage-return code of Enter.
        if (key == 13)
            DBGrid1->setFocus(Qt::TabFocusReason);
    });
    // Moving the focus to the list leaves NOME, so the search runs before the list takes the
    // focus.
    platform::onLeave(NOME, [this] { Pesquisa(); });
    platform::onKeyPress(DBGrid1, [this](int &key) {
        if (key != 13)
            return;
        // Setting the key to 0 swallows Enter, so the list does nothing else with it.
        key = 0;
        Escolhe();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click on no row picks nothing.
        if (index.isValid())
            Escolhe();
    });
    connect(Command1, &QAbstractButton::clicked, this, &PESALUNO::Volta);

    shell::CentraForm(this);
}

void PESALUNO::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Each time the window becomes active again, the typing starts in NOME.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        NOME->setFocus(Qt::ActiveWindowFocusReason);
}

void PESALUNO::Pesquisa()
{
    // An empty NOME keeps the list from the last search.
    if (NOME->text().isEmpty())
        return;
    bool lida = false;
    {
        platform::BusyPointer ampulheta;
        lida = DBGrid1->setSource(consultaDeAlunosPorPadrao(padraoContendo(NOME->text())));
    }
    if (!lida)
        shell::avisaFalha(QStringLiteral("pesquisar os alunos"), DBGrid1->status());
}

void PESALUNO::Escolhe()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0)
        return;
    // A row that cannot be read yields nothing here, and the pick stops.
    const std::optional<platform::ListedRow> aluno =
        shell::linhaDaLista(DBGrid1, linha, QStringLiteral("pesquisar os alunos"));
    if (!aluno)
        return;
    Text1->setText(aluno->text(QStringLiteral("C1")));
    Copia();
}

void PESALUNO::Copia()
{
    const platform::ReadResult<std::optional<Aluno>> aluno = [this] {
        platform::BusyPointer ampulheta;
        return AlunoPorNumero(Text1->text());
    }();
    if (!aluno.ok()) {
        shell::avisaFalha(QStringLiteral("ler o cadastro do aluno"), aluno.status());
        return;
    }
    // A number that names no student leaves both windows as they are.
    if (!*aluno)
        return;

    // The student window is where the pick goes; closed meanwhile, it opens again to show it.
    auto *alunos = platform::windows().find<ALUNOS>(janelas::ALUNOS);
    const bool estavaFechada = !alunos;
    // The student window is loaded only when closed, and shown only after it holds the student, so
    // an open one is not reshown.
    if (estavaFechada)
        alunos = platform::windows().load<ALUNOS>(janelas::ALUNOS);
    if (!alunos)
        return;
    alunos->mostraAluno(**aluno);
    alunos->mostraFoto();
    if (estavaFechada)
        platform::windows().show(janelas::ALUNOS);
    // The search closes only after the student reached the student window.
    close();
}

void PESALUNO::Volta()
{
    close();
}

} // namespace registrations
