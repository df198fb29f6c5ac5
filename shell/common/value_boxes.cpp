#include "shell/common/value_boxes.h"

#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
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
    return platform::fromScreenDate(FormataData(clipText()));
}

void DateBox::setDate(const QDate &date)
{
    setText(date.isValid() ? platform::screenDate(date) : QString());
}

const QString dataTrocadaPelaDeHoje =
    QStringLiteral("A data digitada não existe e foi trocada pela data de hoje. Confira e repita o comando.");

namespace {

void avisaDataTrocada(DateBox *box)
{
    platform::services().message(dataTrocadaPelaDeHoje, {}, platform::Icon::Warning);
    box->setFocus();
    box->selectAll();
}

} // namespace

void DateBox::todayWhenInvalid()
{
    if (date().isValid())
        return;
    const bool digitada = !clipText().isEmpty();
    setDate(platform::services().today());
    if (digitada)
        platform::replacedOnLeaving(this, [this] { avisaDataTrocada(this); });
}

bool DateBox::realDateForCommand()
{
    if (platform::leavingRefused(this))
        return false;
    if (date().isValid())
        return true;
    const bool digitada = !clipText().isEmpty();
    setDate(platform::services().today());
    if (!digitada)
        return true;
    avisaDataTrocada(this);
    return false;
}

void FiltraTeclasDeValor(platform::MaskedEdit *box)
{
    platform::onKeyPress(box, [box](int &key) {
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
