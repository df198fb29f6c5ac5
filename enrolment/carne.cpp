/*
 * Holds the run-wide booklet counter and builds the modal prompt that confirms the number of a
 * booklet's first coupon. pedeNumero builds the dialog and seeds it with propoe, so m_numero
 * already holds the proposal before the user types anything. It then runs the dialog modally and
 * returns m_numero. Enter in A1 goes through confirma, which stores a valid number and accepts the
 * dialog. Any other way of closing returns the proposal untouched.
 */
#include "enrolment/carne.h"

#include "platform/widgets/colours.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"

#include <QLabel>
#include <QLineEdit>

namespace enrolment {

qint64 &NumeroCarne()
{
    // A function-local static: one counter for the whole run, zero until first written, and
    // callers change it through the returned reference.
    static qint64 numero = 0;
    return numero;
}

Carne::Carne(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Carne"));
    setWindowTitle(QStringLiteral("Número do Carnê"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(3840), platform::fromTwips(1140));

    const platform::TwipsLayout at(this);
    Label1 = at.caption(QStringLiteral("Digite o nº do Carnê e tecle enter."), 120, 120, 3600);
    Label1->setObjectName(QStringLiteral("Label1"));
    A1 = at.place(new QLineEdit(this), "A1", 120, 480, 3600, 315);

    // Light yellow from the first entry until the prompt closes; the whole number is selected so
    // that typing replaces it.
    platform::onEnter(A1, [this] {
        QPalette amarelo = A1->palette();
        amarelo.setColor(QPalette::Base, platform::focusColour);
        A1->setPalette(amarelo);
    });
    platform::selectAllOnEnter(A1);
    platform::onKeyPress(A1, [this](int &key) {
        // Key code 13 is Enter; the key is set to 0 so that it is consumed here and only confirma
        // answers it.
        if (key == 13) {
            key = 0;
            confirma();
        }
    });
    platform::centreOnScreen(this);
}

qint64 Carne::pedeNumero(qint64 proposto, QWidget *parent)
{
    Carne carne(parent);
    carne.propoe(proposto);
    carne.exec();
    return carne.numero();
}

void Carne::propoe(qint64 numero)
{
    // Stored before anything is typed, so closing the prompt without a valid Enter still returns
    // this proposal.
    m_numero = numero;
    A1->setText(QString::number(numero));
    A1->setFocus();
}

void Carne::confirma()
{
    bool ok = false;
    const qint64 digitado = A1->text().trimmed().toLongLong(&ok);
    // Text that is not a whole number (such as "12a"), or a negative number, keeps the prompt open
    // with the text selected for typing over.
    if (!ok || digitado < 0) {
        A1->selectAll();
        return;
    }
    m_numero = digitado;
    accept();
}

} // namespace enrolment
