/*
 * Edits the school's single data row. The constructor lays out the command row and the boxes, ties
 * keys and the CNPJ check to them, binds each box to a column of Escola through m_tela, and loads
 * the stored row. Saving goes through grava, both from Grava and from closing. With no stored row
 * it writes the boxes whole; otherwise it writes only the columns changed since loading, merged
 * with what another computer stored. m_temLinha and m_apagada carry the row's state from one save
 * to the next.
 */
#include "shell/cadempe.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/rules/taxpayer.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace shell {

using platform::services;

CADEMPE::CADEMPE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CADEMPE"));
    setWindowTitle(QStringLiteral("Cadastro da Escola"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(9480), platform::fromTwips(5400));

    using C = platform::Command<CADEMPE>;
    // The value returned is handed to the layout as its top, so the boxes sit under the commands.
    const int topo = platform::addCommands(
        this, new QMenuBar(this), this,
        {C{"SSCommand1", nullptr, QStringLiteral("Grava"), platform::Meaning::Save, &CADEMPE::Grava, &SSCommand1},
         C{"SSCommand5", nullptr, QStringLiteral("Volta"), platform::Meaning::Back, &CADEMPE::Volta, &SSCommand5}},
        platform::ButtonRow(120, 60, 900, 780, 960));
    // The boxes must exist before the keys and the binding are tied to them, and the binding must
    // exist before carrega shows the row.
    constroiCampos(platform::TwipsLayout(this, topo));
    ligaCampos();
    ligaRegistro();

    CentraForm(this);
    carrega();
}

void CADEMPE::constroiCampos(const platform::TwipsLayout &at)
{
    // Each caption stands right above its box, as wide unless told; it names no box, so no Alt key
    // leads there.
    const auto campo = [this, &at](auto *box, const char *nome, const QString &legenda, int left, int top,
                                   int width, int larguraDaLegenda = 0) {
        at.caption(legenda, left, top, larguraDaLegenda > 0 ? larguraDaLegenda : width);
        m_legendas.insert(box, legenda);
        // The box goes one caption height below its caption's top and is 330 twips high; its
        // caption text is kept per box for rotulos.
        return at.place(box, nome, left, top + platform::TwipsLayout::captionHeight, width, 330);
    };
    const auto mascarada = [this](const QString &mascara) {
        auto *caixa = new platform::MaskedEdit(this);
        caixa->setMask(mascara);
        return caixa;
    };

    A1 = campo(new QLineEdit(this), "A1", QStringLiteral("NOME / NOME FANTASIA OU RAZÃO SOCIAL:"), 120, 1020, 9180,
               9000);
    A4 = campo(new QLineEdit(this), "A4", QStringLiteral("TELEFONE:"), 120, 1740, 1900);
    A6 = campo(new QLineEdit(this), "A6", QStringLiteral("FAX:"), 2100, 1740, 1900);
    A23 = campo(mascarada(QStringLiteral("UUUUUUUU/UUUU-##")), "A23", QStringLiteral("CNPJ:"), 4080, 1740, 2600);
    A10 = campo(new QLineEdit(this), "A10", QStringLiteral("INS.ESTADUAL:"), 6780, 1740, 2520);
    A9 = campo(new QLineEdit(this), "A9", QStringLiteral("ENDEREÇO:"), 120, 2460, 5900);
    A11 = campo(new QLineEdit(this), "A11", QStringLiteral("BAIRRO:"), 6120, 2460, 3180);
    A12 = campo(new QLineEdit(this), "A12", QStringLiteral("CIDADE:"), 120, 3180, 5000);
    // The state's box has an empty list: a plain entry field, with no arrow over nothing.
    A13 = campo(new QLineEdit(this), "A13", QStringLiteral("UF:"), 5220, 3180, 900);
    A14 = campo(mascarada(QStringLiteral("##.###-###")), "A14", QStringLiteral("CEP:"), 6240, 3180, 1800);
    A15 = campo(new QLineEdit(this), "A15", QStringLiteral("E-MAIL:"), 120, 3900, 9180, 9000);
}

void CADEMPE::ligaCampos()
{
    // This order sets both the Tab chain and where Enter moves next.
    const QList<QWidget *> campos = {A1, A4, A6, A23, A10, A9, A11, A12, A13, A14, A15};
    platform::tabChain(campos);
    platform::fieldEntry(this, campos, platform::EnterKey::NextFieldTyped);
    platform::onKeyPress(A15, [this](int &key) { teclaNoEmail(key); });
    platform::onLeave(A23, [this] { saiDoCnpj(); });
}

void CADEMPE::ligaRegistro()
{
    // An emptied CNPJ is stored empty, not as the mask's bare literals.
    m_tela.text(A1, &Escola::NOME)
        .text(A4, &Escola::FONE)
        .text(A6, &Escola::FAX)
        .own(A23, &Escola::CNPJ, [this](const Escola &e) { A23->setText(e.CNPJ); },
             [this](Escola &e) {
                 // clipText drops the mask's literals, so a box holding only those gives an empty
                 // CNPJ.
                 e.CNPJ = A23->clipText().isEmpty() ? QString() : A23->text();
                 return true;
             })
        .text(A10, &Escola::COMP)
        .text(A9, &Escola::END)
        .text(A11, &Escola::BAIRRO)
        .text(A12, &Escola::CIDADE)
        .text(A13, &Escola::UF)
        .clipped(A14, &Escola::CEP)
        .text(A15, &Escola::EMAIL);
}

void CADEMPE::carrega()
{
    const platform::ReadResult<std::optional<Escola>> escola = escolaGravada();
    // On a failed read nothing is shown and m_temLinha stays false, so a later save writes the
    // boxes as a new row.
    if (!escola.ok()) {
        avisaFalha(QStringLiteral("ler os dados da escola (%1)").arg(arquivoEscola), escola.status());
        return;
    }
    m_temLinha = escola->has_value();
    // With no stored row the boxes are filled from an empty Escola.
    m_tela.show(escola->value_or(Escola()));
}

RotuloDaColuna CADEMPE::rotulos() const
{
    const QHash<QString, const QWidget *> caixas{
        {QStringLiteral("NOME"), A1},   {QStringLiteral("FONE"), A4},     {QStringLiteral("FAX"), A6},
        {QStringLiteral("CNPJ"), A23},  {QStringLiteral("COMP"), A10},    {QStringLiteral("END"), A9},
        {QStringLiteral("BAIRRO"), A11}, {QStringLiteral("CIDADE"), A12}, {QStringLiteral("UF"), A13},
        {QStringLiteral("CEP"), A14},   {QStringLiteral("EMAIL"), A15},
    };
    return [this, caixas](const QString &coluna) {
        // An unknown column, or a box without a caption, falls back to the column name; the
        // trailing colon is dropped, so CNPJ gives "CNPJ".
        QString legenda = m_legendas.value(caixas.value(coluna), coluna).trimmed();
        if (legenda.endsWith(u':'))
            legenda.chop(1);
        return legenda;
    };
}

Escola CADEMPE::valoresNaTela() const
{
    return *m_tela.read();
}

bool CADEMPE::grava(const QString &sucesso)
{
    const QString oQue = QStringLiteral("gravar os dados da escola");
    const Escola tela = valoresNaTela();
    // Without a stored row the whole screen is written, with the shown values as the base.
    if (!m_temLinha) {
        // A table without its row is given the boxes as its row.
        const platform::WriteResult gravada = gravaEscola(m_tela.shown().value_or(Escola()), tela);
        if (!gravada.ok()) {
            avisaFalha(oQue, gravada.status());
            return false;
        }
        m_temLinha = true;
        m_tela.remember(tela);
    } else {
        const Escola gravados = m_tela.shown().value_or(Escola());
        const Escola minha = *m_tela.readChanges();
        // When the edited row equals the shown one, nothing is written and the save counts as
        // done.
        if (minha != gravados) {
            // Only the changed columns are written over the stored row, under a busy pointer;
            // rotulos names the columns in the messages.
            const Regravado<Escola> r = gravaComoCarregado(
                tabelaEscola(), gravados, minha,
                [](const Escola &c, const Escola &m) {
                    const platform::BusyPointer ampulheta;
                    return regravaEscola(c, m);
                },
                rotulos());
            if (!r.ok()) {
                // Told; the edits stay, and the next save gives a table left without its row the
                // boxes as its row.
                if (r.resultado == platform::AsLoaded::Deleted)
                    m_temLinha = false;
                m_apagada.avisaNaoRegravado(r, oQue);
                return false;
            }
            m_tela.show(*r.gravado);
            // The close says nothing of another computer's fields: the window is going.
            avisaRegravado(sucesso, sucesso.isEmpty() ? QStringList() : r.mantidos, r.status);
            return true;
        }
    }
    // A row given again after another computer deleted it is said to be stored anew, on closing too.
    if (const QString dito = m_apagada.sucesso(sucesso); !dito.isEmpty())
        services().message(dito);
    return true;
}

void CADEMPE::Grava()
{
    // The result is not used: on failure the message has already been given and the edits stay.
    grava(QStringLiteral("Operação realizada."));
}

void CADEMPE::Volta()
{
    close();
}

void CADEMPE::closeEvent(QCloseEvent *event)
{
    // Closing writes what changed; when that fails the window stays open with the edits.
    if (grava({}))
        event->accept();
    else
        event->ignore();
}

void CADEMPE::saiDoCnpj()
{
    // Fewer than 14 typed characters clear the box without a check, so a partial CNPJ is never
    // kept.
    if (A23->clipText().size() < 14) {
        A23->setText(QString());
        return;
    }
    const QString resultado = ValidaCNPJ(A23->text());
    // ValidaCNPJ answers as text; only "False" sends the focus back to the emptied box, and any
    // other answer but "True" just empties it.
    if (resultado == u"True")
        return;
    A23->setText(QString());
    if (resultado == u"False")
        A23->setFocus();
}

void CADEMPE::teclaNoEmail(int &key)
{
    // Enter (13), Backspace (8) and a key of 0 keep their normal handling.
    if (key == 13 || key == 8 || key == 0)
        return;
    // Every character goes to the end, whatever the caret or the selection, and the whole
    // address turns small.
    A15->setText((A15->text() + QChar(key)).toLower());
    // The caret goes to the end: "Ab" plus 'C' becomes "abc" with the caret after it.
    A15->setCursorPosition(int(A15->text().size()));
    // Zeroing the key stops the box from inserting the character a second time.
    key = 0;
}

} // namespace shell
