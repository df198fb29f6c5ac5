/*
 * Works out the calendar's month sheet in twips (day cells, hit tests, key moves, heading,
 * placement) and drives the popup dialog with it. GetDate builds a Cale over the field's window,
 * prepara sets the date, title and place, exec waits, and resultado copies the date out only if it
 * was accepted. The private sheet widget paints from dataSelecionada and celula, passes keys to
 * teclaNaFolha and presses (turned into twips) to cliqueNaFolha. The month labels reach
 * mesAnterior and mesSeguinte through the event filter. Keys, clicks and labels change m_data
 * through selecionaData, which repaints through pintaMes.
 */
#include "shell/common/cale.h"

#include "platform/services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace shell {

namespace {

// Layout numbers in this file are twips; fifteen of them make one pixel.
constexpr int twipsPorPixel = 15;

int px(int twips)
{
    // Rounds to the nearest pixel: px(4065) is 271, and px(274) is 18 because 18.27 rounds down.
    return qRound(double(twips) / twipsPorPixel);
}

QRect pxRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QFont fonteDoCalendario(bool negrito)
{
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSizeF(8.25);
    fonte.setBold(negrito);
    return fonte;
}

bool anoDeQuatroDigitos(const QDate &data)
{
    // Keeps dates a four-digit year field can hold: years 1 to 9999.
    return data.isValid() && data.year() >= 1 && data.year() <= 9999;
}

// The sheet paints itself from the window's state and hands every key and press to the window.
class FolhaDoMes : public QWidget {
public:
    explicit FolhaDoMes(Cale *cale) : QWidget(cale), m_cale(cale)
    {
        // StrongFocus lets the sheet take keyboard focus, so arrows and Enter arrive here.
        setFocusPolicy(Qt::StrongFocus);
        // The sheet has the button face for background, as the window around it.
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        setFont(fonteDoCalendario(false));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QSize celula = m_cale->celula();
        const QDate selecionada = m_cale->dataSelecionada();
        // Cells stay in fractional pixels so each number is centred in its exact cell: column 1
        // with a 274-twip cell starts at 18.27 px.
        const auto emPixels = [&](int coluna, int linha) {
            return QRectF(coluna * celula.width() / double(twipsPorPixel),
                          linha * celula.height() / double(twipsPorPixel),
                          celula.width() / double(twipsPorPixel), celula.height() / double(twipsPorPixel));
        };
        // The platform's today decides which day is bold.
        for (const CelulaDoDia &dia : celulasDoMes(selecionada, platform::services().today())) {
            painter.setFont(fonteDoCalendario(dia.negrito));
            painter.setPen(dia.vermelho ? QColor(0xFF, 0, 0) : QColor(Qt::black));
            painter.drawText(emPixels(dia.coluna, dia.linha), Qt::AlignCenter, QString::number(dia.dia));
        }
        // An invalid date gets no outline, just as celulasDoMes gives it no days.
        if (!selecionada.isValid())
            return;

        // The selected day looks pressed in: shadow on its left and top, highlight on its right
        // and bottom.
        const int posicao = posicaoDoPrimeiroDia(selecionada) + selecionada.day() - 1;
        // Edges are rounded per line. Position 8 with a 274x200 cell is column 1, row 1: left
        // px(274)=18, top px(200)=13, right px(548)=37, base px(400)=27.
        const int esquerda = px(posicao % 7 * celula.width());
        const int topo = px(posicao / 7 * celula.height());
        const int direita = px((posicao % 7 + 1) * celula.width());
        const int base = px((posicao / 7 + 1) * celula.height());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(esquerda, base, esquerda, topo);
        painter.drawLine(esquerda, topo, direita, topo);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(direita, topo, direita, base);
        painter.drawLine(direita, base, esquerda, base);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // A key the window does not use goes to QWidget, which ignores it so the dialog gets it.
        if (!m_cale->teclaNaFolha(event->key()))
            QWidget::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Pixels times 15 put the point in m_celula's units: (20,14) px becomes (300,210) twips,
        // column 1 and row 1 of a 274x200 cell.
        m_cale->cliqueNaFolha(event->position().toPoint() * twipsPorPixel);
    }

    // The first press of a double click has already selected the day under the pointer.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Only a left double click accepts; any other button acts as a plain press.
        if (event->button() == Qt::LeftButton)
            m_cale->aceita();
        else
            mousePressEvent(event);
    }

private:
    Cale *m_cale;
};

} // namespace

int posicaoDoPrimeiroDia(const QDate &data)
{
    // QDate counts Monday 1 to Sunday 7, so % 7 puts Sunday at 0 and leaves Saturday at 6.
    return QDate(data.year(), data.month(), 1).dayOfWeek() % 7;
}

QList<CelulaDoDia> celulasDoMes(const QDate &data, const QDate &hoje)
{
    QList<CelulaDoDia> celulas;
    if (!data.isValid())
        return celulas;
    const int primeiro = posicaoDoPrimeiroDia(data);
    // Today is bold only while its own month is shown; an invalid today makes nothing bold.
    const bool mesDeHoje = hoje.isValid() && hoje.year() == data.year() && hoje.month() == data.month();
    for (int dia = 1; dia <= data.daysInMonth(); ++dia) {
        const int posicao = primeiro + dia - 1;
        // With the first day at position 3 (Wednesday), day 10 is position 12: column 5, row 1.
        // Column 0 is Sunday and red. The largest position, 6 + 30 = 36, is row 5, so six rows are
        // enough.
        celulas.append({dia, posicao % 7, posicao / 7, mesDeHoje && dia == hoje.day(), posicao % 7 == 0});
    }
    return celulas;
}

QSize tamanhoDaCelula(const QSize &folha)
{
    // A 1935x1215 sheet loses one pixel (15 twips) and is split into 1920/7 = 274 by 1200/6 = 200.
    return QSize((folha.width() - twipsPorPixel) / 7, (folha.height() - twipsPorPixel) / 6);
}

int diaNoPonto(const QDate &data, const QPoint &ponto, const QSize &celula)
{
    // Returns 0 for an invalid date, an empty cell size or a point left of or above the sheet.
    if (!data.isValid() || celula.width() <= 0 || celula.height() <= 0 || ponto.x() < 0 || ponto.y() < 0)
        return 0;
    const int coluna = ponto.x() / celula.width();
    const int linha = ponto.y() / celula.height();
    // The sliver beyond the seventh column belongs to no cell, not to the next row.
    if (coluna > 6 || linha > 5)
        return 0;
    // Inverts the position formula. With the first day at 3 and a 274x200 cell, point (600,250) is
    // column 2, row 1: 2 + 7 - 3 + 1 = 7.
    const int dia = coluna + 7 * linha - posicaoDoPrimeiroDia(data) + 1;
    return dia >= 1 && dia <= data.daysInMonth() ? dia : 0;
}

std::optional<QDate> dataAposTecla(const QDate &data, int tecla)
{
    QDate nova;
    switch (tecla) {
    case Qt::Key_Right: nova = data.addDays(1); break;
    case Qt::Key_Left: nova = data.addDays(-1); break;
    case Qt::Key_Down: nova = data.addDays(7); break;
    case Qt::Key_Up: nova = data.addDays(-7); break;
    case Qt::Key_PageDown: nova = data.addMonths(1); break;
    case Qt::Key_PageUp: nova = data.addMonths(-1); break;
    default: return std::nullopt;
    }
    // A move past year 1 or 9999 keeps the same date instead of no date, so the key still counts
    // as handled.
    return anoDeQuatroDigitos(nova) ? nova : data;
}

QString tituloDoMes(const QDate &data)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The year is padded to four digits: 987 reads "0987".
    return brasil.monthName(data.month()) + u' ' + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

QPoint posicaoSobCampo(const QRect &campoNaTela, int larguraCalendario)
{
    // The calendar's right edge is left + W - (W - w) + 60. A field at 3000 that is 1500 wide,
    // with W 2250, gives x 2310 and a right edge of 4560, which is 4500 + 60.
    return QPoint(campoNaTela.left() - (larguraCalendario - campoNaTela.width()) + 60,
                  campoNaTela.top() + campoNaTela.height());
}

Cale::Cale(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Cale"));
    setWindowTitle(QStringLiteral("Calendário"));
    // 2250 by 1980 twips is a fixed 150 by 132 pixels.
    setFixedSize(px(larguraCale), px(1980));
    // Default place, 271 by 152 pixels; prepara moves it under a field when one is given.
    move(px(4065), px(2280));

    const auto rotulo = [this](const QString &nome, const QString &texto, const QRect &lugar) {
        auto *label = new QLabel(texto, this);
        label->setObjectName(nome);
        label->setGeometry(lugar);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(fonteDoCalendario(true));
        return label;
    };
    // Side by side and above the day letters, none over another (the month centred where it
    // always was).
    lblPrev = rotulo(QStringLiteral("lblPrev"), QStringLiteral("<<"), pxRect(0, 120, 375, 240));
    lblMonth = rotulo(QStringLiteral("lblMonth"), QString(), pxRect(375, 120, 1545, 240));
    lblNext = rotulo(QStringLiteral("lblNext"), QStringLiteral(">>"), pxRect(1920, 120, 375, 240));
    // Presses on the arrows are caught in eventFilter, not by the labels.
    lblPrev->installEventFilter(this);
    lblNext->installEventFilter(this);

    const int esquerdas[] = {180, 450, 730, 1010, 1290, 1560, 1840};
    const QString letras = QStringLiteral("DSTQQSS");
    for (int dia = 0; dia < 7; ++dia) {
        auto *cabeca = new QLabel(letras.at(dia), this);
        cabeca->setFont(fonteDoCalendario(true));
        if (dia == 0) {
            QPalette vermelho = cabeca->palette();
            vermelho.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
            cabeca->setPalette(vermelho);
        }
        cabeca->adjustSize();
        cabeca->move(px(esquerdas[dia]), px(360));
    }

    picMonth = new FolhaDoMes(this);
    picMonth->setObjectName(QStringLiteral("picMonth"));
    picMonth->setGeometry(pxRect(120, 600, 1935, 1215));
    // Focus starts on the sheet, so arrows reach teclaNaFolha at once.
    picMonth->setFocus();
    // The sheet's pixel size is turned back into twips: 129x81 px gives 1935x1215, so the cell is
    // 274x200. The window has a fixed size, so this is computed once.
    m_celula = tamanhoDaCelula(picMonth->size() * twipsPorPixel);

    // pintaMes needs lblMonth and picMonth, so it runs after both exist.
    m_data = platform::services().today();
    pintaMes();
}

bool Cale::GetDate(QDate &data, const std::optional<QString> &titulo, QWidget *campo)
{
    // A dialog on the stack, owned by the field's window or else by the active window.
    Cale cale(campo ? campo->window() : QApplication::activeWindow());
    cale.prepara(data, titulo, campo);
    cale.exec();
    return cale.resultado(data);
}

void Cale::prepara(const QDate &dia, const std::optional<QString> &titulo, QWidget *campo)
{
    // Cleared so a reused window does not report an earlier acceptance.
    m_aceito = false;
    // A field that holds no date yet opens the calendar on today.
    m_data = anoDeQuatroDigitos(dia) ? dia : platform::services().today();
    pintaMes();
    if (titulo)
        setWindowTitle(*titulo);
    if (campo)
        colocaSob(campo);
}

bool Cale::resultado(QDate &dia) const
{
    // The caller's date stays untouched unless the date was accepted.
    if (m_aceito)
        dia = m_data;
    return m_aceito;
}

void Cale::selecionaData(const QDate &dia)
{
    // Invalid dates are ignored, so m_data stays a real date once it holds one.
    if (!dia.isValid())
        return;
    m_data = dia;
    pintaMes();
}

bool Cale::teclaNaFolha(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aceita();
        return true;
    case Qt::Key_Escape:
        // reject closes without setting m_aceito, so resultado returns false.
        reject();
        return true;
    default:
        break;
    }
    const std::optional<QDate> nova = dataAposTecla(m_data, tecla);
    // false lets the sheet hand the key on.
    if (!nova)
        return false;
    selecionaData(*nova);
    return true;
}

void Cale::cliqueNaFolha(const QPoint &pontoEmTwips)
{
    // A click on an empty cell or off the grid gives 0 and changes nothing.
    const int dia = diaNoPonto(m_data, pontoEmTwips, m_celula);
    if (dia > 0)
        selecionaData(QDate(m_data.year(), m_data.month(), dia));
}

void Cale::aceita()
{
    m_aceito = true;
    accept();
}

void Cale::mesAnterior()
{
    // Moves back one month, to the month's last day if the day does not exist there; at year 1 the
    // date stays.
    selecionaData(dataAposTecla(m_data, Qt::Key_PageUp).value_or(m_data));
}

void Cale::mesSeguinte()
{
    selecionaData(dataAposTecla(m_data, Qt::Key_PageDown).value_or(m_data));
}

// Each press of the left button on a month label, and each double click, moves one month, so a
// quick double click moves two.
bool Cale::eventFilter(QObject *watched, QEvent *event)
{
    // Every press on a label is consumed; only the left button moves the month.
    if ((watched == lblPrev || watched == lblNext)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (watched == lblPrev)
                mesAnterior();
            else
                mesSeguinte();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Cale::pintaMes()
{
    // Refreshes the heading and schedules a repaint of the sheet for m_data.
    lblMonth->setText(tituloDoMes(m_data));
    picMonth->update();
}

// The field's own place on the screen, whatever containers and menu bar lie between it and its
// window.
void Cale::colocaSob(QWidget *campo)
{
    // The field's global pixel rectangle, turned into twips for posicaoSobCampo.
    const QRect campoNaTela(campo->mapToGlobal(QPoint(0, 0)) * twipsPorPixel, campo->size() * twipsPorPixel);
    const QPoint lugar = posicaoSobCampo(campoNaTela, width() * twipsPorPixel);
    move(px(lugar.x()), px(lugar.y()));
}

} // namespace shell
