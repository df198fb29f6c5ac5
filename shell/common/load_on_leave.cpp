/*
 * Runs a box's load on leaving only when its text differs from the text it held on entering, or
 * when CarregaNaSaida marked the box through a property. The enter and leave handlers share the
 * entered text through a shared pointer.
 */
#include "shell/common/load_on_leave.h"

#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace shell {

namespace {

const char *const cargaPedida = "vesdraCargaPedida";

QString textoDe(const QWidget *box)
{
    if (auto *masked = qobject_cast<const platform::MaskedEdit *>(box))
        return masked->text();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    return {};
}

} // namespace

void CarregaAoSair(QWidget *box, std::function<void()> carga)
{
    auto aoEntrar = std::make_shared<std::optional<QString>>();
    platform::onEnter(box, [box, aoEntrar] { *aoEntrar = textoDe(box); });
    platform::onLeave(box, [box, aoEntrar, carga = std::move(carga)] {
        // A box never entered holds no entered text, so mesmo is false and the box loads.
        const bool mesmo = aoEntrar->has_value() && **aoEntrar == textoDe(box);
        const bool pedida = box->property(cargaPedida).toBool();
        // Both marks are cleared before carga runs, so each entry and each request count for one
        // leaving only.
        aoEntrar->reset();
        box->setProperty(cargaPedida, QVariant());
        if (!mesmo || pedida)
            carga();
    });
}

void CarregaNaSaida(QWidget *box)
{
    box->setProperty(cargaPedida, true);
}

} // namespace shell
