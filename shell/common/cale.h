#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;

namespace shell {

// The month sheet, worked out apart from the window so that its arithmetic is checked without one.
// Sizes and points are in twips (15 to a pixel), as the window's layout is given.

// The calendar window's own width, under which a date field's right edge lines up.
inline constexpr int larguraCale = 2250;

// Where a day sits on the sheet: seven columns, Sunday first, six rows.
struct CelulaDoDia {
    int dia = 0;
    int coluna = 0;
    int linha = 0;
    bool negrito = false;  // today, while today's month is shown
    bool vermelho = false; // Sunday
    friend bool operator==(const CelulaDoDia &, const CelulaDoDia &) = default;
};

// The sheet position of the first day of the date's month (its weekday, Sunday 0 to Saturday 6).
int posicaoDoPrimeiroDia(const QDate &data);
// Every day of the date's month, first to last, in its cell.
QList<CelulaDoDia> celulasDoMes(const QDate &data, const QDate &hoje);
// One cell's size on a sheet of the given inner size: one pixel off, then split 7 by 6.
QSize tamanhoDaCelula(const QSize &folha);
// The day of the date's month under a point of the sheet; 0 on a cell that holds no day.
int diaNoPonto(const QDate &data, const QPoint &ponto, const QSize &celula);
// The date a key (a Qt::Key) moves the selection to: arrows by day and week, Page Up/Down by month,
// clamped to the month's last day. No date for a key that moves nothing; the same date for a move
// past the four-digit years, which a date field cannot hold.
std::optional<QDate> dataAposTecla(const QDate &data, int tecla);
// The month heading: the month's name as the desktop writes it in Portuguese, and the year.
QString tituloDoMes(const QDate &data);
// Where the calendar opens for a date field whose rectangle on the screen is given: just under the
// field, its right edge 60 twips beyond the field's.
QPoint posicaoSobCampo(const QRect &campoNaTela, int larguraCalendario = larguraCale);

// The calendar popup. A window calls Cale::GetDate from the button beside a date field.
class Cale : public QDialog {
    Q_OBJECT
public:
    explicit Cale(QWidget *parent = nullptr);

    // Shows the calendar modally on the date (today when it is no date), titled with the title
    // when one is given, under the field when one is given (otherwise at the window's own place).
    // True when the user accepted a date (Enter, or a double click on the sheet): the date is then
    // replaced by it; false and the date untouched when the calendar was closed any other way.
    static bool GetDate(QDate &data, const std::optional<QString> &titulo = std::nullopt,
                        QWidget *campo = nullptr);

    // GetDate's steps before and after the modal wait, apart so the window can be driven directly.
    void prepara(const QDate &data, const std::optional<QString> &titulo = std::nullopt,
                 QWidget *campo = nullptr);
    bool resultado(QDate &data) const;

    QDate dataSelecionada() const { return m_data; }
    bool aceito() const { return m_aceito; }
    QSize celula() const { return m_celula; }

    // The commands of the sheet and the month labels.
    void selecionaData(const QDate &data);
    bool teclaNaFolha(int tecla);
    void cliqueNaFolha(const QPoint &pontoEmTwips);
    void aceita();
    void mesAnterior();
    void mesSeguinte();

    QLabel *lblPrev = nullptr;
    QLabel *lblMonth = nullptr;
    QLabel *lblNext = nullptr;
    QWidget *picMonth = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pintaMes();
    void colocaSob(QWidget *campo);

    QDate m_data;
    bool m_aceito = false;
    QSize m_celula;
};

} // namespace shell
