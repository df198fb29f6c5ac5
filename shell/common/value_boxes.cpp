/*
 * Provides the date and amount boxes built on platform::MaskedEdit. DateBox reads its clip text
 * through FormataData and the platform's screen-date parsing. When the box holds no valid date, it
 * puts a replacement in. If the user had typed something, it then either holds the user in the box
 * through platform::refuseLeaving, with a warning, or warns at once and stops the command.
 * MoneyBox attaches the amount key filter and the amount check when it is built.
 */
#include "shell/common/value_boxes.h"

#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/tab_pages.h"
#include "shell/common/field_entry.h"
#include "shell/common/rules/date_texts.h"


namespace shell {

DateBox::DateBox(QWidget *parent, QChar prompt) : platform::MaskedEdit(parent)
{
    setMask(QStringLiteral("##/##/####"));
    setPromptChar(prompt);
}

QDate DateBox::date() const
{
    // A full clip text such as "31022000" becomes "31/02/2000", which is an invalid date. A partly
    // typed text of another length gives the empty text, and so no date.
    return platform::fromScreenDate(FormataData(clipText()));
}

void DateBox::setDate(const QDate &date)
{
    setText(date.isValid() ? platform::screenDate(date) : QString());
}

namespace {

const QString repitaOComando = QStringLiteral(" Confira e repita o comando.");

void avisaDataTrocada(DateBox *box, const QDate &posta, bool comandoParado)
{
    platform::showPageOf(box);
    box->setFocus();
    platform::services().message(avisoDeDataInexistente(posta, comandoParado), {}, platform::Icon::Warning);
    // The focus is set again after the message, so the box holds it when the message closes;
    // selecting all then lets the user retype the date directly.
    box->setFocus();
    box->selectAll();
}

const QString trocadaPelaDeHoje = QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.");

} // namespace

QString avisoDeDataInexistente(const QDate &inPlace, bool commandStopped)
{
    QString aviso;
    // There are three wordings: emptied, replaced by today (which shares its text with
    // dataTrocadaPelaDeHoje), or replaced by a named date.
    if (!inPlace.isValid())
        aviso = QStringLiteral("A data digitada não existe e foi apagada.");
    else if (inPlace == platform::services().today())
        aviso = trocadaPelaDeHoje;
    else
        aviso = QStringLiteral("A data digitada não existe e foi trocada por %1.").arg(platform::screenDate(inPlace));
    return commandStopped ? aviso + repitaOComando : aviso;
}

// Both parts are defined earlier in this file, so they are initialised before this constant.
const QString dataTrocadaPelaDeHoje = trocadaPelaDeHoje + repitaOComando;

bool DateBox::todayWhenInvalid()
{
    return replaceWhenInvalid(platform::services().today());
}

bool DateBox::replaceWhenInvalid(const QDate &inPlace)
{
    if (date().isValid())
        return true;
    // This is tested before setDate, which overwrites the text.
    const bool digitada = !clipText().isEmpty();
    setDate(inPlace);
    if (digitada)
        platform::refuseLeaving(this, [this, inPlace](bool comandoParado) { avisaDataTrocada(this, inPlace, comandoParado); });
    // True only when the box was empty, so the replacement went in silently.
    return !digitada;
}

std::optional<QDate> DateBox::dateForCommand(const QDate &inPlace)
{
    // A refusal already recorded in this event has told the user, so no second message is shown.
    if (platform::leavingRefused(this))
        return std::nullopt;
    if (date().isValid())
        return date();
    const bool digitada = !clipText().isEmpty();
    setDate(inPlace);
    // An empty box returns inPlace as it is, even if inPlace is itself invalid.
    if (!digitada)
        return inPlace;
    avisaDataTrocada(this, inPlace, true);
    return std::nullopt;
}

bool DateBox::realDateForCommand()
{
    return dateForCommand(platform::services().today()).has_value();
}

void FiltraTeclasDeValor(platform::MaskedEdit *box)
{
    platform::onKeyPress(box, [box](int &key) {
        // Enter (13) passes untouched, so the window's Enter handling sees it. Every other key
        // goes through FiltraValor, together with the current text.
        if (key != 13)
            FiltraValor(box->text(), key);
    });
}

MoneyBox::MoneyBox(QWidget *parent, const QString &format) : platform::MaskedEdit(parent)
{
    setFormat(format);
    FiltraTeclasDeValor(this);
    ConfereValor(this);
}

std::optional<platform::Money> MoneyBox::money()
{
    return ValorDoCampo(this);
}

void MoneyBox::setMoney(const platform::Money &amount)
{
    setText(amount.formatPlain());
}

} // namespace shell
