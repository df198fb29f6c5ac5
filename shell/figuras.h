#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>

namespace shell {

// A desktop symbol drawn at the given size, enlarged when the desktop only has it small.
QPixmap figura(QStyle::StandardPixmap simbolo, int lado);

// A button picture that tells its effect by itself: a symbol with a short word under it, for the
// buttons that carry no caption.
QIcon figuraComLegenda(QStyle::StandardPixmap simbolo, const QString &legenda, const QSize &tamanho);

} // namespace shell
