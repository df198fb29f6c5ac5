/*
 * Turns the outcome of saving or deleting a record that a window loaded into the messages and
 * questions shown through the platform services' message call, and turns the user's answers back
 * into values. perguntaCamposEmConflito maps a three-button answer to an Escolha.
 * avisaNaoRegravado and avisaNaoApagado pick a wording for each AsLoaded outcome and return true
 * only when the user asks to load the record again. ApagadoEmOutroComputador keeps in m_chave the
 * key of the record it reported as deleted, so that sucesso can add a note to the next successful
 * save with that key. avisaRegravado names the fields kept from another computer, and
 * rotuloDoCampo finds the caption that names a box in these messages.
 */
#include "shell/common/regravacao.h"

#include "platform/services.h"
#include "shell/common/data_messages.h"

#include <QLabel>
#include <QWidget>

namespace shell {

using platform::services;

namespace {

// An empty value reads as "(em branco)" rather than as a pair of empty quotes, so a cleared field
// is plain to see in the messages.
QString entreAspas(const QString &valor)
{
    return valor.isEmpty() ? QStringLiteral("(em branco)") : u'"' + valor + u'"';
}

QString listaDeCampos(const QStringList &rotulos)
{
    // Builds a Portuguese list: {"A","B","C"} gives "A, B e C" and {"A"} gives "A". An empty list
    // gives an empty string, because value(0) returns a default QString.
    if (rotulos.size() <= 1)
        return rotulos.value(0);
    return rotulos.mid(0, rotulos.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + rotulos.last();
}

} // namespace

// Each field gets its own line in the form "%1: %2 no outro computador, %3 nesta janela.", with
// both values passed through entreAspas.
Escolha perguntaCamposEmConflito(const QList<CampoEmConflito> &campos)
{
    QStringList linhas;
    for (const CampoEmConflito &c : campos)
        linhas << QStringLiteral("%1: %2 no outro computador, %3 nesta janela.")
                      .arg(c.rotulo, entreAspas(c.noOutroComputador), entreAspas(c.nestaJanela));
    const platform::Answer resposta = services().message(
        QStringLiteral("Outro computador alterou este registro depois que esta janela o carregou, nos mesmos campos "
                       "que esta janela:\n\n%1\n\nDeseja gravar os valores desta janela? Sim grava os desta janela, "
                       "Não mantém os do outro computador e grava as demais alterações, Cancelar não grava nada.")
            .arg(linhas.join(u'\n')),
        {}, platform::Icon::Question, platform::Buttons::YesNoCancel);
    // Cancel, and any other answer such as closing the box, falls to default and means nothing is
    // written.
    switch (resposta) {
    case platform::Answer::Yes:
        return Escolha::DestaJanela;
    case platform::Answer::No:
        return Escolha::DoOutroComputador;
    default:
        return Escolha::Nenhuma;
    }
}

namespace {

// The opening wording shared by the free avisaNaoRegravado and the member version, which each add
// their own closing paragraph.
const QString apagadoNadaGravado = QStringLiteral("Este registro foi apagado em outro computador depois que esta "
                                                  "janela o carregou. Nada foi gravado.");

} // namespace

// Written and BothChanged show nothing and return false; BothChanged has already been put to the
// user by perguntaCamposEmConflito. Deleted, Taken and Failed only warn and return false. Refused
// asks a Yes/No question, and its answer is the return value.
bool avisaNaoRegravado(platform::AsLoaded resultado, const QStringList &recusados, const QString &oQue,
                       const platform::DataStatus &status, const QString &comandoQueInclui)
{
    switch (resultado) {
    case platform::AsLoaded::Written:
    case platform::AsLoaded::BothChanged:
        return false;
    // The "click %1" paragraph is added only for Deleted when a command is named. Taken, or an
    // empty comandoQueInclui, gets the bare apagadoNadaGravado text.
    case platform::AsLoaded::Deleted:
    case platform::AsLoaded::Taken: // a save finds its record gone, whatever holds the number now
        // Its number free again, the window's own command stores it as new; a number another
        // record holds now would refuse that.
        services().message(comandoQueInclui.isEmpty() || resultado == platform::AsLoaded::Taken
                               ? apagadoNadaGravado
                               : apagadoNadaGravado
                                     + QStringLiteral("\n\nPara gravá-lo de novo, clique em \"%1\": o que está nesta "
                                                      "janela será gravado como um registro novo.")
                                           .arg(comandoQueInclui),
                           {}, platform::Icon::Warning);
        return false;
    case platform::AsLoaded::Refused:
        // The refused field captions go inside the parentheses through listaDeCampos. True only
        // when the user answers Yes to loading the record again.
        return services().message(
                   QStringLiteral("Este registro foi alterado em outro computador depois que esta janela o carregou "
                                  "(%1). Nada foi gravado.\n\nDeseja carregá-lo de novo? O que foi digitado nesta "
                                  "janela será perdido.")
                       .arg(listaDeCampos(recusados)),
                   {}, platform::Icon::Warning, platform::Buttons::YesNo)
               == platform::Answer::Yes;
    case platform::AsLoaded::Failed:
        avisaFalha(oQue, status);
        return false;
    }
    // Reached only for a value outside the enumerators handled above.
    return false;
}

// Only Deleted is handled here. Every other outcome, Taken included, goes to the free function
// with no comandoQueInclui, so Taken gets the bare deleted wording.
bool ApagadoEmOutroComputador::avisaNaoRegravado(platform::AsLoaded resultado, const QStringList &recusados,
                                                 const QString &oQue, const platform::DataStatus &status,
                                                 const QString &chave)
{
    if (resultado != platform::AsLoaded::Deleted)
        return shell::avisaNaoRegravado(resultado, recusados, oQue, status);
    // An empty chave is still stored as an engaged optional. A later sucesso call with the default
    // empty key therefore matches it.
    m_chave = chave;
    services().message(apagadoNadaGravado
                           + QStringLiteral("\n\nSe gravar de novo, o que está nesta janela será gravado como um "
                                            "registro novo."),
                       {}, platform::Icon::Warning);
    return false;
}

QString ApagadoEmOutroComputador::sucesso(const QString &mensagem, const QString &chave)
{
    // When nothing was reported as deleted, m_chave is empty and compares unequal to any key, so
    // the message comes back unchanged.
    if (m_chave != chave)
        return mensagem;
    // Cleared at once, so the note is added to just one success message.
    m_chave.reset();
    const QString novo = QStringLiteral("O registro apagado em outro computador foi gravado de novo, como um "
                                        "registro novo.");
    // When the caller has no message of its own, the result is the note alone.
    return mensagem.isEmpty() ? novo : mensagem + QStringLiteral("\n\n") + novo;
}

namespace {

// "NOME agora é "Ana Lina"", for each field that tells records apart.
QString comoEstaoAgora(const QList<CampoQueIdentifica> &campos)
{
    QStringList partes;
    for (const CampoQueIdentifica &c : campos)
        partes << QStringLiteral("%1 agora é %2").arg(c.rotulo, entreAspas(c.gravado));
    // Example: two identifying fields give "NOME agora é "Ana", CPF agora é (em branco)" when the
    // stored CPF is empty.
    return listaDeCampos(partes);
}

} // namespace

// Returns false without a message for Written and BothChanged. Deleted and Failed warn only. Taken
// and Refused build one of three wordings and may offer to load the record.
bool avisaNaoApagado(platform::AsLoaded resultado, const QStringList &recusados, const QString &oQue,
                     const platform::DataStatus &status, Recarga recarga, const QList<CampoQueIdentifica> &identificam)
{
    switch (resultado) {
    case platform::AsLoaded::Written:
    case platform::AsLoaded::BothChanged:
        return false;
    case platform::AsLoaded::Deleted:
        services().message(QStringLiteral("Este registro já tinha sido apagado em outro computador depois que esta "
                                          "janela o mostrou. Nada mais foi apagado."),
                           {}, platform::Icon::Warning);
        return false;
    case platform::AsLoaded::Taken:
    case platform::AsLoaded::Refused: {
        // outro means the number may now hold a different record. For example, Refused with
        // recusados {"TELEFONE"} gives outro false and the text "alterado … (TELEFONE)", while
        // Refused with no captions is treated like Taken.
        const bool outro = resultado == platform::AsLoaded::Taken || recusados.isEmpty();
        // A name that tells records apart may have been corrected there as well as replaced: the
        // message says what it is now and leaves the judgement to her.
        const QString aviso =
            !outro ? QStringLiteral("Este registro foi alterado em outro computador depois que esta janela o "
                                    "mostrou (%1). Nada foi apagado.")
                         .arg(listaDeCampos(recusados))
            : !identificam.isEmpty()
                ? QStringLiteral("Outro computador mudou este registro depois que esta janela o mostrou: %1. Pode "
                                 "ser uma correção ou outro registro gravado com este número. Nada foi apagado.")
                      .arg(comoEstaoAgora(identificam))
                : QStringLiteral("Outro computador gravou com este número outro registro, no lugar do que esta "
                                 "janela mostrou. Nada foi apagado.");
        // The list has already been read again, so loading is not offered and the result is always
        // false.
        if (recarga == Recarga::JaRelida) {
            services().message(aviso + QStringLiteral("\n\nA lista mostra agora o que está gravado."), {},
                               platform::Icon::Warning);
            return false;
        }
        // "de novo" is said only when the stored record is the same one this window showed; for
        // another record, loading it is a first look.
        return services().message(aviso
                                      + (outro ? QStringLiteral("\n\nDeseja carregá-lo para conferir?")
                                               : QStringLiteral("\n\nDeseja carregá-lo de novo para conferir?")),
                                  {}, platform::Icon::Warning, platform::Buttons::YesNo)
               == platform::Answer::Yes;
    }
    case platform::AsLoaded::Failed:
        avisaFalha(oQue, status);
        return false;
    }
    return false;
}

void avisaRegravado(const QString &sucesso, const QStringList &mantidos, const platform::DataStatus &status)
{
    // The form without an icon forwards Icon::None.
    avisaRegravado(sucesso, mantidos, status, platform::Icon::None);
}

void avisaRegravado(const QString &sucesso, const QStringList &mantidos, const platform::DataStatus &status,
                    platform::Icon icone)
{
    // With no kept fields, the caller's icon is used unchanged.
    if (mantidos.isEmpty()) {
        avisaGravacao(sucesso, status, icone);
        return;
    }
    // Once kept fields are named, the icon is always Information, whatever icone the caller
    // passed.
    avisaGravacao(sucesso
                      + QStringLiteral("\n\nOutro computador alterou %1 depois que esta janela carregou o registro; "
                                       "o que ele gravou foi mantido.")
                            .arg(listaDeCampos(mantidos)),
                  status, platform::Icon::Information);
}

namespace {

// A caption's name: what comes before its colon, without the Alt mark. A note after the colon
// ("FOTO: (dimensões 206 x 208 pixels)") is no part of it.
QString semDoisPontos(QString texto)
{
    // The '&' is removed before trimming, so "&NOME:" and "NOME:" give the same name.
    texto.remove(u'&');
    texto = texto.trimmed();
    // A colon at position 0 leaves the text whole. Example: "&FOTO: (dimensões 206 x 208 pixels)"
    // becomes "FOTO".
    if (const qsizetype doisPontos = texto.indexOf(u':'); doisPontos > 0)
        texto.truncate(doisPontos);
    return texto.trimmed();
}

// A caption placed right above its box, starting where it starts, or just before it on its line:
// how the windows place the captions they give no buddy.
bool rotuloJuntoDe(const QLabel *rotulo, const QWidget *box)
{
    const QRect r = rotulo->geometry();
    const QRect b = box->geometry();
    // Above: the left edges are within 4 pixels and the gap from the label's bottom to the box's
    // top is 0 to 8 pixels.
    const bool acima = qAbs(r.left() - b.left()) <= 4 && b.top() - r.bottom() >= 0 && b.top() - r.bottom() <= 8;
    // Before: the vertical centres are within 8 pixels and the box starts 0 to 40 pixels to the
    // right of the label.
    const bool antes = qAbs(r.center().y() - b.center().y()) <= 8 && b.left() - r.right() >= 0
                       && b.left() - r.right() <= 40;
    return acima || antes;
}

} // namespace

// Searches in order: a label anywhere in the window whose buddy is the box, then a sibling label
// placed next to it, then the accessible name, then seNenhum. A null box, or one with no window,
// returns seNenhum. A label whose text strips to nothing is skipped.
QString rotuloDoCampo(const QWidget *box, const QString &seNenhum)
{
    if (!box || !box->window())
        return seNenhum;
    for (const QLabel *rotulo : box->window()->findChildren<QLabel *>()) {
        if (rotulo->buddy() == box && !semDoisPontos(rotulo->text()).isEmpty())
            return semDoisPontos(rotulo->text());
    }
    if (box->parentWidget()) {
        // Only direct children of the same parent are checked, because geometry() is relative to
        // the parent and labels under other parents would be in different coordinates.
        for (const QLabel *rotulo : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            // This skips the box itself when the box is a QLabel.
            if (rotulo != box && rotuloJuntoDe(rotulo, box) && !semDoisPontos(rotulo->text()).isEmpty())
                return semDoisPontos(rotulo->text());
        }
    }
    // A box shown without a caption is named by what it holds, the name it gives a screen reader.
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    return seNenhum;
}

} // namespace shell
