#pragma once

#include "platform/fixed_point.h"
#include "platform/record_table.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "shell/common/regravacao.h"
#include "shell/common/value_boxes.h"

#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>

#include <functional>
#include <optional>

namespace shell {

// "O campo [Nome], não pode ficar em branco.": what the user is told of a required field left
// blank, `campo` being the field's name as the window words it.
QString mensagemDeCampoEmBranco(const QString &campo);

// The required fields of a save, tested in the order they were added, one at a time: the first one
// left blank is told (mensagemDeCampoEmBranco) and the focus goes to it, or to the box the window
// sends it to instead. Blank is the empty text: a text of blanks passes. A combo box is blank when
// its current text is; a masked box when its text with the literals is (a mask's literals are never
// blank).
class RequiredFields {
public:
    RequiredFields &add(QWidget *box, const QString &campo, QWidget *focus = nullptr);
    // False when one was blank (told, focused).
    [[nodiscard]] bool filled() const;
    bool isEmpty() const { return m_marks.isEmpty(); }

private:
    struct Mark {
        QWidget *box;
        QString campo;
        QWidget *focus;
    };
    QList<Mark> m_marks;
};

// Whether a box holds nothing, as RequiredFields tests it.
bool campoEmBranco(const QWidget *box);

// The text a box holds as the user sees it (a masked box with its literals); empty for none.
QString textoDaCaixa(const QWidget *box);

// A box that is no date is refused with "O campo [rótulo] não contém uma data válida. Corrija a
// data ou deixe o campo em branco.": focus to the box. False when refused.
[[nodiscard]] bool confereDataOuBranco(DateBox *box, const QString &rotulo);

// The amount of an amount box for a save: none for an empty box (blanks count as empty), else the
// strict reading of every amount box (ValorDoCampo). A text that is no amount is refused (told
// unless leaving the box told it a moment ago, the focus back in the box) and `ok` turns false.
std::optional<platform::Money> valorOuNenhum(platform::MaskedEdit *box, bool &ok);

// A window's boxes bound to the members of the record they show: one row per box, in the order the
// rows are added, which is the order "read" checks them. "show" puts a record into the boxes;
// "read" takes the record back from them, stopping at the first date or amount a box refuses (told,
// focus in that box). The required fields of the window's save come with it.
//
// The boxes belong to the window and outlive the table, which the window builds once its boxes
// exist:
//
//   m_tela.text(C1, &Aluno::C1).list(C2, &Aluno::C2).date(C3, &Aluno::C3).required(C2, u"Nome"_s);
template <class Record>
class RecordBinding {
public:
    // Rows the window shows but never shows into: read back only (a copy of the school's header
    // the window fills itself, say).
    enum class Way { ShowAndRead, ReadOnly };

    // A box that holds one line of text: a line edit, a label, a masked box (read through
    // MaskedEdit::text, with its literals and prompt characters as it holds them).
    template <class Box>
    RecordBinding &text(Box *box, QString Record::*member, Way way = Way::ShowAndRead)
    {
        return add(box, way, [box, member](const Record &r) { box->setText(r.*member); },
                   [box, member](Record &r) { r.*member = box->text(); return true; }, member);
    }
    // A combo box: the record's text is shown as typed, whether or not it is an item of the list.
    RecordBinding &list(platform::ComboBox *box, QString Record::*member)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { mostraNaLista(box, r.*member); },
                   [box, member](Record &r) { r.*member = box->currentText(); return true; }, member);
    }
    // A multi-line box.
    RecordBinding &notes(QPlainTextEdit *box, QString Record::*member)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { box->setPlainText(r.*member); },
                   [box, member](Record &r) { r.*member = box->toPlainText(); return true; }, member);
    }
    // A date box read as it stands: anything but a whole, real date is none.
    RecordBinding &date(DateBox *box, QDate Record::*member)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { box->setDate(r.*member); },
                   [box, member](Record &r) { r.*member = box->date(); return true; }, member);
    }
    // A date box that is either empty or a real date: half typed or impossible, it is refused
    // (confereDataOuBranco), never stored as none.
    RecordBinding &dateOrBlank(DateBox *box, QDate Record::*member, const QString &rotulo)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { box->setDate(r.*member); },
                   [box, member, rotulo](Record &r) {
                       if (!confereDataOuBranco(box, rotulo))
                           return false;
                       r.*member = box->date();
                       return true;
                   },
                   member);
    }
    // A date box that must hold a real date: otherwise `recusa` is told as a warning and the focus
    // goes to the box.
    RecordBinding &dateRequired(DateBox *box, QDate Record::*member, const QString &recusa)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { box->setDate(r.*member); },
                   [box, member, recusa](Record &r) {
                       if (!dataValidaOuAvisa(box, recusa))
                           return false;
                       r.*member = box->date();
                       return true;
                   },
                   member);
    }
    // An amount box (a MoneyBox, or a masked box with an amount format): an empty box is no
    // amount, a text that is no amount is refused (valorOuNenhum). Shown as MoneyBox::setMoney
    // writes it.
    RecordBinding &money(platform::MaskedEdit *box, std::optional<platform::Money> Record::*member)
    {
        return add(box, Way::ShowAndRead,
                   [box, member](const Record &r) {
                       box->setText(r.*member ? (r.*member)->formatPlain() : QString());
                   },
                   [box, member](Record &r) {
                       bool ok = true;
                       r.*member = valorOuNenhum(box, ok);
                       return ok;
                   },
                   member);
    }
    // A masked box read without its literals and prompt characters (MaskedEdit::clipText): a CPF
    // or a postal code stored as its digits.
    RecordBinding &clipped(platform::MaskedEdit *box, QString Record::*member)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { box->setText(r.*member); },
                   [box, member](Record &r) { r.*member = box->clipText(); return true; }, member);
    }
    // An amount box for an amount that is never none: a text that is no amount is refused by the
    // box (MoneyBox::money), which stops the read.
    RecordBinding &amount(MoneyBox *box, platform::Money Record::*member)
    {
        return add(box, Way::ShowAndRead, [box, member](const Record &r) { box->setMoney(r.*member); },
                   [box, member](Record &r) {
                       const std::optional<platform::Money> valor = box->money();
                       if (valor)
                           r.*member = *valor;
                       return valor.has_value();
                   },
                   member);
    }
    // A box of a member shown and read by the window's own rule (a date that a save puts today
    // into, a number stored empty when the mask holds only its literals). Like every bound box,
    // left as it was shown it keeps the value loaded.
    template <class T>
    RecordBinding &own(QWidget *box, T Record::*member, std::function<void(const Record &)> show,
                       std::function<bool(Record &)> read)
    {
        return add(box, Way::ShowAndRead, std::move(show), std::move(read), Member(member));
    }
    // A box the record is shown in that the save never reads (a date another command writes).
    RecordBinding &showOnly(std::function<void(const Record &)> show)
    {
        return add(nullptr, Way::ShowAndRead, std::move(show), [](Record &) { return true; });
    }
    // A box read by the window's own rule (a count of days, a rate of four decimals): `read` puts
    // what the box holds into the record, or tells the user why it cannot, puts the focus in the
    // box and answers false, which stops the read there. Never shown into.
    RecordBinding &readWith(QWidget *box, std::function<bool(Record &)> read)
    {
        return add(box, Way::ReadOnly, [](const Record &) {}, std::move(read));
    }
    // The same for the box of one member, which the messages of a save name by the box's caption.
    template <class T>
    RecordBinding &readWith(QWidget *box, T Record::*member, std::function<bool(Record &)> read)
    {
        return add(box, Way::ReadOnly, [](const Record &) {}, std::move(read), Member(member));
    }
    // A box shown from the record by the window's own wording (a city with its state, say), never
    // read back.
    RecordBinding &shows(QLineEdit *box, std::function<QString(const Record &)> texto)
    {
        return add(box, Way::ShowAndRead, [box, texto](const Record &r) { box->setText(texto(r)); },
                   [](Record &) { return true; });
    }
    // Boxes the window puts into and takes from the record itself (a row of boxes read as a list).
    RecordBinding &custom(std::function<void(const Record &)> show, std::function<void(Record &)> read)
    {
        return add(nullptr, Way::ShowAndRead, std::move(show), [read](Record &r) {
            read(r);
            return true;
        });
    }

    // A required field of the save (RequiredFields::add), tested in the order marked.
    RecordBinding &required(QWidget *box, const QString &campo, QWidget *focus = nullptr)
    {
        m_required.add(box, campo, focus);
        return *this;
    }

    // Every row shown from `record`, in row order. The record is kept as the one this window
    // loaded, with each box's text as it showed it, for a save that writes only what changed.
    void show(const Record &record)
    {
        for (const Row &row : m_rows) {
            if (row.way == Way::ShowAndRead)
                row.show(record);
        }
        remember(record);
    }

    // The boxes hold `record` already (just stored from them): it is kept as the one loaded, with
    // each box's text as it stands, and no box is filled again.
    void remember(const Record &record)
    {
        m_shown = record;
        m_shownTexts.clear();
        for (const Row &row : m_rows)
            m_shownTexts << textoDaCaixa(row.box);
    }

    // A save of some members stored `record` without filling the boxes again: it is the record
    // loaded from now on, and each box's text still counts against the text it was shown with, so
    // what was typed and not yet saved stays a change.
    void storedAs(const Record &record)
    {
        if (m_shown)
            m_shown = record;
        else
            remember(record);
    }

    // The record the boxes were last filled from; none before the first, or after forget().
    const std::optional<Record> &shown() const { return m_shown; }
    // The boxes hold no loaded record any more (cleared for a new one).
    void forget()
    {
        m_shown.reset();
        m_shownTexts.clear();
    }

    // The record as this window has it now, read over the one it showed: a member whose box still
    // holds the text it was shown with keeps the value loaded, so a box that shows a value its own
    // way never passes for a change. A read-only row was never shown from the record: it is the
    // window's own value, read as the box holds it. None when a box refused its date or amount
    // (told, focused).
    std::optional<Record> readChanges() const
    {
        if (!m_shown)
            return read();
        std::optional<Record> now = read(*m_shown);
        if (!now)
            return now;
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const Row &row = m_rows[i];
            if (row.member && row.box && row.way == Way::ShowAndRead && textoDaCaixa(row.box) == m_shownTexts.value(i))
                std::visit([&](auto member) { (*now).*member = (*m_shown).*member; }, *row.member);
        }
        return now;
    }

    // The caption beside the box of each column a row binds, for the messages of a save.
    RotuloDaColuna rotulos(const platform::RecordTable<Record> &tabela) const
    {
        return [this, &tabela](const QString &coluna) {
            const platform::Column<Record> *c = tabela.column(coluna);
            for (const Row &row : m_rows) {
                if (c && row.member && *row.member == c->member())
                    return rotuloDoCampo(row.box, coluna);
            }
            return coluna;
        };
    }

    // `record` with every row read over it, in row order; none when a box refused its date or
    // amount (told, focused). Members no row binds keep what `record` held.
    std::optional<Record> read(Record record = {}) const
    {
        for (const Row &row : m_rows) {
            if (!row.read(record))
                return std::nullopt;
        }
        return record;
    }

    // False when a required field is blank (told, focused).
    [[nodiscard]] bool requiredFilled() const { return m_required.filled(); }

    const RequiredFields &requiredFields() const { return m_required; }

private:
    using Member = typename platform::Column<Record>::Member;

    struct Row {
        QWidget *box;
        Way way;
        std::function<void(const Record &)> show;
        std::function<bool(Record &)> read;
        std::optional<Member> member;
    };

    RecordBinding &add(QWidget *box, Way way, std::function<void(const Record &)> show,
                       std::function<bool(Record &)> read, std::optional<Member> member = std::nullopt)
    {
        m_rows.append(Row{box, way, std::move(show), std::move(read), member});
        return *this;
    }

    static void mostraNaLista(platform::ComboBox *box, const QString &texto)
    {
        // No item stays chosen under a text that may not be one.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(texto);
        else
            box->setCurrentIndex(box->findText(texto));
    }

    static bool dataValidaOuAvisa(DateBox *box, const QString &recusa);

    QList<Row> m_rows;
    RequiredFields m_required;
    std::optional<Record> m_shown;
    QStringList m_shownTexts;
};

// The warning of dateRequired; out of line so that the services stay out of this header.
void avisaDataInvalida(DateBox *box, const QString &recusa);

template <class Record>
bool RecordBinding<Record>::dataValidaOuAvisa(DateBox *box, const QString &recusa)
{
    if (box->date().isValid())
        return true;
    avisaDataInvalida(box, recusa);
    return false;
}

} // namespace shell
