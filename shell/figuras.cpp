/*
 * Draws style symbols for buttons. figura asks the icon for at least its largest offered size and
 * scales the result down smoothly to a square. figuraComLegenda paints that symbol, with a bold
 * caption under it, onto a transparent pixmap of the given size.
 */
#include "shell/figuras.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace shell {

QPixmap figura(QStyle::StandardPixmap simbolo, int lado)
{
    const QIcon icone = QApplication::style()->standardIcon(simbolo);
    QSize maior;
    for (const QSize &tamanho : icone.availableSizes())
        if (tamanho.width() > maior.width())
            maior = tamanho;
    // If the largest size is 32 and lado is 48, it asks for 48. If the largest is 64 and lado is
    // 24, it asks for 64 and then scales down. With no listed sizes it asks for lado.
    const QPixmap pixmap = icone.pixmap(maior.isValid() ? std::max(maior.width(), lado) : lado);
    return pixmap.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon figuraComLegenda(QStyle::StandardPixmap simbolo, const QString &legenda, const QSize &tamanho)
{
    QPixmap pixmap(tamanho);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QApplication::font();
    font.setBold(true);
    // The font is a fifth of the height and at least 8 px, so a height of 60 gives 12 px.
    font.setPixelSize(std::max(8, tamanho.height() / 5));
    painter.setFont(font);
    const int texto = painter.fontMetrics().height();
    // The symbol gets the height left after the text line and a 4 px margin: 60 minus a 15 px line
    // gives 41.
    const int lado = std::max(8, tamanho.height() - texto - 4);
    painter.drawPixmap((tamanho.width() - lado) / 2, 1, figura(simbolo, lado));
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(QRect(0, tamanho.height() - texto - 1, tamanho.width(), texto), Qt::AlignCenter, legenda);
    return QIcon(pixmap);
}

} // namespace shell
