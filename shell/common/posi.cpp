/*
 * A modal dialog for picking a student's new position from four fixed items. NovaPosição builds it
 * over the active window, seeds it with prepara, waits in exec and answers through resultado.
 * m_status holds the position given, and m_mudou holds whether the current choice differs from it;
 * escolha recomputes m_mudou on each change of item, and reject clears it.
 */
#include "shell/common/posi.h"
#include "platform/widgets/button.h"
#include "platform/widgets/command_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace shell {

namespace {

// Layout sizes are given in twips, fifteen to a pixel: 4095 twips becomes qRound(273.0) = 273
// pixels.
int px(int twips)
{
    return qRound(twips / 15.0);
}

QRect pxRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace

Posi::Posi(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Posi"));
    setWindowTitle(QStringLiteral("Nova Posição"));
    setFixedSize(px(4095), px(1335));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setGeometry(pxRect(120, 120, 3855, 1095));

    Label1 = new QLabel(QStringLiteral("ESCOLHA A NOVA POSIÇÃO:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(6.75);
    Label1->setFont(arial);
    Label1->setGeometry(pxRect(240, 240, 1935, 180));

    A1 = new QComboBox(this);
    A1->setObjectName(QStringLiteral("A1"));
    A1->addItems({QStringLiteral("MATRICULADO"), QStringLiteral("DESISTENTE"), QStringLiteral("REPROVADO"),
                  QStringLiteral("APROVADO")});
    A1->setCurrentIndex(-1);
    A1->setGeometry(pxRect(240, 600, 1935, 315));

    Command1 = new platform::Button(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(pxRect(2640, 240, 1215, 375));
    Command1->setDefault(true);

    Command2 = new platform::Button(QStringLiteral("Cancela"), platform::Meaning::Back, this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(pxRect(2640, 720, 1215, 375));

    // currentIndexChanged also fires from prepara's setCurrentIndex, so m_mudou follows every
    // change of item; prepara still calls escolha itself because going from -1 to -1 fires
    // nothing.
    connect(A1, &QComboBox::currentIndexChanged, this, &Posi::escolha);
    connect(Command1, &QPushButton::clicked, this, &Posi::confirma);
    connect(Command2, &QPushButton::clicked, this, &Posi::reject);

    // Centred on the available area of the dialog's screen, or of the primary screen when screen()
    // gives none.
    if (const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect lugar = rect();
        lugar.moveCenter(tela->availableGeometry().center());
        move(lugar.topLeft());
    }
}

bool Posi::NovaPosição(QString &posicao)
{
    Posi posi(QApplication::activeWindow());
    posi.prepara(posicao);
    posi.exec();
    // The dialog's result code is not consulted: m_mudou alone decides, and reject clears it.
    return posi.resultado(posicao);
}

// A position the list does not hold (an empty text, another word) leaves the list without a
// selection; the user may still pick an item.
void Posi::prepara(const QString &posicao)
{
    m_status = posicao;
    m_mudou = false;
    int item = -1;
    for (int i = 0; i < A1->count(); ++i) {
        if (A1->itemText(i).compare(posicao, Qt::CaseInsensitive) == 0) {
            item = i;
            break;
        }
    }
    A1->setCurrentIndex(item);
    escolha();
}

bool Posi::resultado(QString &posicao) const
{
    if (m_mudou)
        posicao = m_status;
    return m_mudou;
}

// Case counts here: the caller's "Matriculado" shown as "MATRICULADO" is already a change.
void Posi::escolha()
{
    m_mudou = A1->currentIndex() >= 0 && A1->currentText() != m_status;
}

void Posi::confirma()
{
    if (m_mudou)
        m_status = A1->currentText();
    accept();
}

void Posi::reject()
{
    m_mudou = false;
    QDialog::reject();
}

} // namespace shell
