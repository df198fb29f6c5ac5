#include "registrations/hora.h"

#include "platform/report/selection.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/sessao.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace registrations {

using platform::services;
using platform::twipsRect;

namespace {

// The grid's last column, "Cód.": the class number by which a click and the print find the class.
constexpr int colunaCodigo = 16;

const QString zero = QStringLiteral("0,00");

QLabel *rotulo(QWidget *janela, const QString &texto, const QRect &geometria)
{
    auto *label = new QLabel(texto, janela);
    label->setGeometry(geometria);
    return label;
}

void textoVermelho(QWidget *box)
{
    QPalette cores = box->palette();
    cores.setColor(QPalette::Text, Qt::red);
    cores.setColor(QPalette::WindowText, Qt::red);
    box->setPalette(cores);
}

// "###,##0.00"; a fee the class holds no value for shows nothing.
QString textoDoValor(const std::optional<platform::Money> &valor)
{
    return valor ? valor->format() : QString();
}

} // namespace

HORA::HORA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HORA"));
    setWindowTitle(QStringLiteral("Pesquisa Cursos e Horários"));
    setFixedSize(platform::fromTwips(11520), platform::fromTwips(7440));
    montaControles();
    comportamentoDosCampos();

    shell::CentraForm(this);
    zeraValores();
    preencheFuncionarios();
    preencheCursos();
    const ConsultaDeTurmas abertas = turmasAbertas();
    listaTurmas(abertas.sql, abertas.parametros);
}

void HORA::montaControles()
{
    // Created in tab order.
    rotulo(this, QStringLiteral("SELECIONE O CURSO:"), twipsRect(120, 120, 4200, 240));
    A38 = new platform::ComboBox(platform::ComboBox::Style::Editable, this);
    A38->setObjectName(QStringLiteral("A38"));
    A38->setGeometry(twipsRect(120, 360, 4200, 315));
    textoVermelho(A38);
    Command4 = new platform::PictureButton(QString(), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setPicture(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command4->setGeometry(twipsRect(4380, 330, 420, 375));
    connect(Command4, &QAbstractButton::clicked, this, &HORA::FiltraCurso);

    rotulo(this, QStringLiteral("SELECIONE O TURNO:"), twipsRect(5040, 120, 2400, 240));
    A22 = new platform::ComboBox(platform::ComboBox::Style::Editable, this);
    A22->setObjectName(QStringLiteral("A22"));
    A22->setGeometry(twipsRect(5040, 360, 1800, 315));
    A22->addItems({QStringLiteral("MANHÃ"), QStringLiteral("TARDE"), QStringLiteral("NOITE"), QStringLiteral("LIVRE")});
    A22->setCurrentIndex(-1);
    A22->setEditText(QString());
    Command1 = new platform::PictureButton(QString(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setPicture(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command1->setGeometry(twipsRect(6900, 330, 420, 375));
    connect(Command1, &QAbstractButton::clicked, this, &HORA::FiltraCursoETurno);

    Command5 = new platform::PictureButton(QString(), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setPicture(style()->standardIcon(QStyle::SP_ArrowBack));
    Command5->setToolTip(QStringLiteral("Volta"));
    Command5->setGeometry(twipsRect(10800, 120, 600, 540));
    connect(Command5, &QAbstractButton::clicked, this, &QWidget::close);

    DBGrid1 = new platform::BoundList(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(twipsRect(120, 840, 11280, 3480));
    const auto dia = [](const char *titulo, const char *campo) {
        return platform::BoundList::Column{QString::fromUtf8(titulo), QString::fromLatin1(campo), 1000};
    };
    const auto qtda = [](const char *campo) {
        return platform::BoundList::Column{QStringLiteral("Qtda"), QString::fromLatin1(campo), 600};
    };
    DBGrid1->setColumns({
        {QStringLiteral("Curso"), QStringLiteral("A1"), 1800},
        {QStringLiteral("Turma"), QStringLiteral("A4"), 800},
        {QStringLiteral("Data de Início"), QStringLiteral("Domingo"), 1400, true},
        dia("Segunda", "SEGUNDA"), qtda("QT1"),
        dia("Terça", "TERCA"), qtda("QT2"),
        dia("Quarta", "QUARTA"), qtda("QT3"),
        dia("Quinta", "QUINTA"), qtda("QT4"),
        dia("Sexta", "SEXTA"), qtda("QT5"),
        dia("Sabado", "SABADO"), qtda("QT6"),
        {QStringLiteral("Status"), QStringLiteral("PS"), 1000},
        {QStringLiteral("Cód."), QStringLiteral("CD"), 600},
    });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { ConsultaTurma(index.row()); });

    rotulo(this, QStringLiteral("PARA CONSULTAR UM CURSO DE UM CLIQUE SOBRE O MESMO."), twipsRect(120, 4380, 11280, 240));

    rotulo(this, QStringLiteral("RESUMO DO CURSO:"), twipsRect(120, 4740, 6600, 240));
    OB = new QPlainTextEdit(this);
    OB->setObjectName(QStringLiteral("OB"));
    OB->setGeometry(twipsRect(120, 4980, 6600, 2280));
    OB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OB->setTabChangesFocus(true);
    textoVermelho(OB);

    const auto valor = [this](const QString &titulo, const char *nome, int esquerda) {
        rotulo(this, titulo, twipsRect(esquerda, 4740, 1440, 240));
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(nome));
        label->setGeometry(twipsRect(esquerda, 4980, 1440, 315));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textoVermelho(label);
        return label;
    };
    lblMatricula = valor(QStringLiteral("MATRÍCULA:"), "lblMatricula", 6960);
    lblMensal = valor(QStringLiteral("MENSAL:"), "lblMensal", 8460);
    lblTotal = valor(QStringLiteral("TOTAL:"), "lblTotal", 9960);

    rotulo(this, QStringLiteral("FUNCIONÁRIO:"), twipsRect(6960, 5520, 4440, 240));
    A3 = new platform::ComboBox(platform::ComboBox::Style::Editable, this);
    A3->setObjectName(QStringLiteral("A3"));
    A3->setGeometry(twipsRect(6960, 5760, 4440, 315));

    Command2 = new QPushButton(QStringLiteral("> Imprimir informações do curso"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(6960, 6300, 4440, 480));
    QPalette amarelo = Command2->palette();
    amarelo.setColor(QPalette::Button, platform::fromBgr(0xC0FFFF));
    Command2->setPalette(amarelo);
    Command2->setAutoFillBackground(true);
    connect(Command2, &QPushButton::clicked, this, &HORA::ImprimeInformacoes);

    XX = new QLabel(this);
    XX->setObjectName(QStringLiteral("XX"));
    XX->hide();
}

void HORA::comportamentoDosCampos()
{
    for (platform::ComboBox *box : {A38, A22}) {
        platform::useFocusColour(box);
        // Enter moves on and stays in the box's own hands: these boxes complete nothing typed.
        platform::onKeyPress(box, [this](int &key) {
            if (key == 13)
                platform::postTab(this);
        });
    }
    platform::onKeyPress(A3, [this](int &key) {
        shell::CompletaCombo(A3, key);
        shell::EnterTab(this, key);
    });
}

void HORA::zeraValores()
{
    lblMatricula->setText(zero);
    lblMensal->setText(zero);
    lblTotal->setText(zero);
}

void HORA::preencheFuncionarios()
{
    const platform::ReadResult<QStringList> nomes = ListaFuncionarios();
    A3->addItems(*nomes);
    A3->setCurrentIndex(-1);
    A3->setEditText(QString());
    if (!nomes.ok())
        shell::avisaFalha(QStringLiteral("ler a lista de funcionários"), nomes.status());
}

void HORA::preencheCursos()
{
    const platform::ReadResult<QStringList> cursos = cursosAbertosOuEmCurso();
    A38->addItems(*cursos);
    A38->setCurrentIndex(-1);
    A38->setEditText(QString());
    if (!cursos.ok())
        shell::avisaFalha(QStringLiteral("ler a lista de cursos"), cursos.status());
}

void HORA::listaTurmas(const QString &sql, const QVariantList &parametros)
{
    if (!DBGrid1->setSource(arquivoHorarios, sql, parametros))
        shell::avisaFalha(QStringLiteral("ler a lista de turmas"), DBGrid1->status());
}

void HORA::FiltraCurso()
{
    const ConsultaDeTurmas consulta = turmasDoCurso(A38->currentText());
    listaTurmas(consulta.sql, consulta.parametros);
}

void HORA::FiltraCursoETurno()
{
    const ConsultaDeTurmas consulta = turmasDoCursoNoTurno(A38->currentText(), A22->currentText());
    listaTurmas(consulta.sql, consulta.parametros);
}

void HORA::ConsultaTurma(int row)
{
    // A click on an empty list finds no class to look up.
    if (row < 0 || row >= DBGrid1->rows())
        return;
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, colunaCodigo));
    bool numero = false;
    const qint64 cd = DBGrid1->text(row, QStringLiteral("CD")).toLongLong(&numero);

    zeraValores();
    if (!numero)
        return;
    const platform::ReadResult<std::optional<ValoresDaTurma>> lida = valoresDaTurma(cd);
    if (!lida.ok()) {
        shell::avisaFalha(QStringLiteral("ler a turma"), lida.status());
        return;
    }
    const std::optional<ValoresDaTurma> &turma = *lida;
    // Another computer may have deleted the class since the list was read.
    if (!turma)
        return;
    XX->setText(QString::number(turma->CD));
    A38->setEditText(turma->A1);
    OB->setPlainText(turma->OB);
    lblMatricula->setText(textoDoValor(turma->V1));
    lblMensal->setText(textoDoValor(turma->V2));
    lblTotal->setText(textoDoValor(turma->V3));
}

void HORA::ImprimeInformacoes()
{
    if (XX->text().isEmpty()) {
        services().message(QStringLiteral("Selecione o curso com um clique sobre o mesmo antes da impressão."));
        return;
    }
    Report1.dataFile = arquivoHorarios;
    Report1.formulas.insert(QStringLiteral("X1"), shell::sessao().NomeEscola());
    Report1.formulas.insert(QStringLiteral("X2"), A3->currentText());
    Report1.templateName = QStringLiteral("INFO.rpt");
    Report1.selection = platform::Selection::equal(QStringLiteral("CD"), XX->text().toLongLong());
    const platform::ReportResult resultado = platform::runReport(Report1);
    if (!resultado.ok())
        services().message(resultado.message, {}, platform::Icon::Warning);
}

} // namespace registrations
