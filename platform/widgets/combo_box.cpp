#include "platform/widgets/combo_box.h"

namespace platform {

ComboBox::ComboBox(Style style, QWidget *parent) : QComboBox(parent)
{
    setEditable(style == Style::Editable);
    setInsertPolicy(QComboBox::NoInsert);
    if (style == Style::Editable)
        setCompleter(nullptr);
}

} // namespace platform
