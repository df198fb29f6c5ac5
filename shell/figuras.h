#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

namespace shell {

// A button picture that tells its effect by itself: a symbol with a short word under it, for the
// buttons that carry no caption.
QIcon figuraComLegenda(QStyle::StandardPixmap simbolo, const QString &legenda, const QSize &tamanho);

} // namespace shell
