#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace enrolment {

// NumeroCarne: the number of the booklet's next coupon, one for the program's run, whichever
// enrolment window prints. Each booklet proposes the counter plus one; only when the counter
// cannot be read does it propose what the run's last booklet left here (0 before the first).
qint64 &NumeroCarne();

// The booklet's number prompt ("Número do Carnê"): the number of the booklet's first coupon,
// proposed and confirmed with Enter. Closing it otherwise keeps the proposal; it cannot cancel
// the booklet.
class Carne : public QDialog {
    Q_OBJECT
public:
    explicit Carne(QWidget *parent = nullptr);

    // Shows the prompt modal on the proposed number and gives the number to use.
    static qint64 pedeNumero(qint64 proposto, QWidget *parent = nullptr);

    // The number shown, as plain digits.
    void propoe(qint64 numero);
    qint64 numero() const { return m_numero; }

    // Enter in A1: a whole number typed becomes the number and the prompt closes; any other text
    // is selected again for typing over.
    void confirma();

    QLabel *Label1 = nullptr; // "Digite o nº do Carnê e tecle enter."
    QLineEdit *A1 = nullptr;

private:
    qint64 m_numero = 0;
};

} // namespace enrolment
