/*
 * Support for the record binding: the blank-field test and the required-field check, the text a
 * box shows, and the date and amount checks that the binding's rows use. Each check that refuses
 * tells the user and puts the focus in the box, so its caller only has to stop.
 */
#include "shell/common/record_binding.h"

#include "platform/services.h"
#include "shell/common/field_entry.h"

#include <QComboBox>
#include <QLabel>

namespace shell {

using platform::services;

QString mensagemDeCampoEmBranco(const QString &campo)
{
    return QStringLiteral("O campo [%1], não pode ficar em branco.").arg(campo);
}

bool campoEmBranco(const QWidget *box)
{
    if (const auto *lista = qobject_cast<const QComboBox *>(box))
        return lista->currentText().isEmpty();
    // MaskedEdit hides QLineEdit's text(): a masked box is read through its own.
    if (const auto *mascara = qobject_cast<const platform::MaskedEdit *>(box))
        return mascara->text().isEmpty();
    if (const auto *linha = qobject_cast<const QLineEdit *>(box))
        return linha->text().isEmpty();
    if (const auto *texto = qobject_cast<const QPlainTextEdit *>(box))
        return texto->toPlainText().isEmpty();
    // Any other kind of widget never counts as blank.
    return false;
}

QString textoDaCaixa(const QWidget *box)
{
    if (const auto *lista = qobject_cast<const QComboBox *>(box))
        return lista->currentText();
    if (const auto *mascara = qobject_cast<const platform::MaskedEdit *>(box))
        return mascara->text();
    if (const auto *linha = qobject_cast<const QLineEdit *>(box))
        return linha->text();
    if (const auto *texto = qobject_cast<const QPlainTextEdit *>(box))
        return texto->toPlainText();
    if (const auto *rotulo = qobject_cast<const QLabel *>(box))
        return rotulo->text();
    return {};
}

RequiredFields &RequiredFields::add(QWidget *box, const QString &campo, QWidget *focus)
{
    // A null focus sends the focus to the box itself.
    m_marks.append(Mark{box, campo, focus ? focus : box});
    return *this;
}

bool RequiredFields::filled() const
{
    // Only the first blank field is told; the ones after it are not tested until the next save.
    for (const Mark &mark : m_marks) {
        if (!campoEmBranco(mark.box))
            continue;
        services().message(mensagemDeCampoEmBranco(mark.campo));
        mark.focus->setFocus();
        return false;
    }
    return true;
}

bool confereDataOuBranco(DateBox *box, const QString &rotulo)
{
    // An empty clip text, with nothing typed but the mask's literals, passes as a blank date.
    if (box->clipText().isEmpty() || box->date().isValid())
        return true;
    services().message(QStringLiteral("O campo [%1] não contém uma data válida. Corrija a data ou deixe o campo em "
                                      "branco.")
                           .arg(rotulo));
    box->setFocus();
    return false;
}

std::optional<platform::Money> valorOuNenhum(platform::MaskedEdit *box, bool &ok)
{
    // A box of blanks is none without a message, and ok is left as it was.
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<platform::Money> valor = ValorDoCampo(box);
    // ok only ever goes from true to false, so one flag can gather the reads of several boxes.
    ok = ok && valor.has_value();
    return valor;
}

void avisaDataInvalida(DateBox *box, const QString &recusa)
{
    services().message(recusa, {}, platform::Icon::Warning);
    box->setFocus();
}

} // namespace shell
