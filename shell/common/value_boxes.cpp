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

void DateBox::todayWhenInvalid()
{
    if (!date().isValid())
        setDate(platform::services().today());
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
