/*
 * Turns a template text into a ReportTemplate, and measures text in millimetres at a fixed 1200
 * dpi. Parser::run reads the text one line at a time. It skips blank lines and lines starting with
 * #, and a [section] line sets what the lines that follow mean: settings of [report], column
 * declarations in [columns], or settings and elements of a band. An element line is split into
 * tokens, sent by its keyword through elementRules, and its options go through optionRules, which
 * also say which element kinds take each option. Once every line is read, finish checks the page
 * room and fills in default widths, heights and band heights. The first failure stops the parse
 * and comes back as a TemplateError. reportElementKeywords and reportElementOptions list the same
 * two tables.
 */
#include "platform/report/report_template.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace textMetrics {

namespace {

// 1200 / 25.4 ≈ 47.24 dots to the millimetre.
constexpr qreal measuringDpi = 1200;
constexpr qreal dotsPerMm = measuringDpi / 25.4;

// A fixed, fine resolution, so the measurements never depend on the screen.
QImage &device()
{
    // Built once, on the first call; the 4×4 image is only a paint device whose resolution the
    // metrics read.
    static QImage image = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        // 1200 / 0.0254 ≈ 47244.09, stored as 47244 dots per metre.
        const int dotsPerMeter = qRound(measuringDpi / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return image;
}

} // namespace

QFont font(const ReportFont &f)
{
    // A family left empty (a template's font="", a page made by hand) is the default one, never
    // whatever the platform makes of no family at all.
    QFont font(f.family.trimmed().isEmpty() ? QString::fromLatin1(defaultFontFamily) : f.family);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal lineHeight(const ReportFont &f)
{
    // Line spacing in dots at 1200 dpi, turned into millimetres: a spacing of 170 dots gives 170 /
    // 47.24 ≈ 3.6 mm.
    return QFontMetricsF(font(f), &device()).lineSpacing() / dotsPerMm;
}

QStringList wrap(const QString &text, const ReportFont &f, qreal width)
{
    QStringList lines;
    const QFont qfont = font(f);
    // Each \n starts a new paragraph; a blank or all-space paragraph still gives one empty line,
    // so blank lines keep their height.
    for (const QString &paragraph : text.split(u'\n')) {
        if (paragraph.trimmed().isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, qfont, &device());
        QTextOption option;
        // Breaks between words, and inside a word only when the word alone is wider than the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Millimetres to dots: a width of 50 mm is about 2362 dots.
            line.setLineWidth(width * dotsPerMm);
            // Each line is trimmed, so the spaces left at a break are not printed.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace textMetrics

QString TemplateError::text() const
{
    return line > 0 ? QStringLiteral("linha %1: %2").arg(line).arg(message) : message;
}

QSizeF ReportTemplate::pageSize() const
{
    // The paper is kept upright, and landscape swaps its sides: A4 (210 × 297) becomes 297 × 210.
    return landscape ? paper.transposed() : paper;
}

qreal ReportTemplate::contentWidth() const
{
    // For example, landscape A4 with 10 mm left and right margins leaves 297 − 20 = 277 mm.
    return pageSize().width() - margins.left() - margins.right();
}

QList<FieldUse> ReportTemplate::fieldUses() const
{
    // Groups' fields first, then the sort keys, then the bands in print order. Repeats are kept,
    // and each use carries its template line.
    QList<FieldUse> uses;
    const auto fromBand = [&uses](const ReportBand &band) {
        for (const ReportElement &e : band.elements) {
            // Text elements name their fields only inside their pieces, and a formula or count
            // names no field, so these kinds are skipped here.
            if (e.kind == ReportElement::Kind::Field || e.kind == ReportElement::Kind::Sum
                || e.kind == ReportElement::Kind::Picture)
                uses.append({e.name, e.line});
            for (const TextPiece &piece : e.pieces)
                if (piece.kind == TextPiece::Kind::Field)
                    uses.append({piece.text, e.line});
        }
    };
    for (const ReportGroup &g : groups)
        uses.append({g.field, g.line});
    for (const SortKey &key : order)
        uses.append({key.field, key.line});
    fromBand(reportHeader);
    fromBand(pageHeader);
    for (const ReportGroup &g : groups)
        fromBand(g.header);
    fromBand(detail);
    for (const ReportGroup &g : groups)
        fromBand(g.footer);
    fromBand(pageFooter);
    fromBand(reportFooter);
    return uses;
}

namespace {

struct Token {
    QString key;   // empty for a bare word or a quoted text
    QString value;
    bool quoted = false;
};

// A letter or underscore, then letters, digits or underscores, ASCII only: "C6" and "_x" pass,
// "6C" and "nome-x" do not.
bool isName(const QString &word)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(word).hasMatch();
}

// A quoted text from position i (at the opening quote); \" and \\ stand for " and \.
bool readQuoted(const QString &line, qsizetype &i, QString &out)
{
    // Steps past the opening quote, and on success leaves i just after the closing one. When the
    // quote is not closed, it returns false with i at the line's end.
    ++i;
    while (i < line.size()) {
        const QChar c = line.at(i++);
        if (c == u'"')
            return true;
        // Any other backslash is kept as it stands: "a\b" reads as a\b.
        if (c == u'\\' && i < line.size() && (line.at(i) == u'"' || line.at(i) == u'\\'))
            out += line.at(i++);
        else
            out += c;
    }
    return false;
}

// Splits a line into bare words, quoted texts and key=value pairs. For example, x=10 "A B" bold
// gives {x, 10}, {"", A B, quoted} and {"", bold}. Keys are lower-cased, while values keep their
// case.
bool tokenize(const QString &line, QList<Token> &tokens, QString &error)
{
    qsizetype i = 0;
    while (i < line.size()) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        Token token;
        if (line.at(i) == u'"') {
            token.quoted = true;
            if (!readQuoted(line, i, token.value)) {
                error = QStringLiteral("aspas abertas e não fechadas");
                return false;
            }
        } else {
            QString word;
            // A word ends at a space or at '=', so x=10 and x =10 differ: the second reads as the
            // word x and then the key-less "=10", which is refused.
            while (i < line.size() && !line.at(i).isSpace() && line.at(i) != u'=')
                word += line.at(i++);
            if (i < line.size() && line.at(i) == u'=') {
                ++i;
                token.key = word.toLower();
                if (i < line.size() && line.at(i) == u'"') {
                    token.quoted = true;
                    if (!readQuoted(line, i, token.value)) {
                        error = QStringLiteral("aspas abertas e não fechadas");
                        return false;
                    }
                } else {
                    // An unquoted value runs to the next space, so it may hold further '=' signs.
                    while (i < line.size() && !line.at(i).isSpace())
                        token.value += line.at(i++);
                }
                // Reached by a line such as "=5", whose word before '=' is empty.
                if (token.key.isEmpty()) {
                    error = QStringLiteral("sinal \"=\" sem nome de opção antes dele");
                    return false;
                }
            } else {
                token.value = word;
            }
        }
        tokens.append(token);
    }
    return true;
}

std::optional<qreal> length(const QString &text)
{
    bool ok = false;
    const qreal value = text.toDouble(&ok); // C locale: the decimal point is "."
    // A negative number or text that is not a number gives no length; zero is accepted.
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

std::optional<Qt::Alignment> alignment(const QString &text)
{
    // Case does not matter: "Right" and "RIGHT" both align right.
    const QString a = text.toLower();
    if (a == u"left")
        return Qt::AlignLeft;
    if (a == u"center")
        return Qt::AlignHCenter;
    if (a == u"right")
        return Qt::AlignRight;
    return std::nullopt;
}

std::optional<bool> yesNo(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"yes")
        return true;
    if (t == u"no")
        return false;
    return std::nullopt;
}

QString unquoted(const QString &value)
{
    const QString v = value.trimmed();
    // Only a value that starts and ends with a quote is unquoted, and it is read up to the first
    // closing quote that is not escaped; any other value comes back trimmed.
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) {
        QString out;
        qsizetype i = 0;
        readQuoted(v, i, out);
        return out;
    }
    return v;
}

// "Página {#page} de {#pages}", "{C6} - {C7}", "{@X1}"; "{{" and "}}" stand for braces. A value that needs
// a format is a field element of its own (field D5 format=money): one way to format a value.
bool parsePieces(const QString &text, QList<TextPiece> &pieces, QString &error)
{
    QString literal;
    // Adds the pending literal only when there is one, so two fields side by side give no empty
    // piece between them.
    const auto flush = [&]() {
        if (!literal.isEmpty())
            pieces.append({TextPiece::Kind::Literal, literal});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled brace prints one: "{{x}}" gives the literal "{x}".
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text.at(i + 1) == c) {
            literal += c;
            ++i;
            continue;
        }
        if (c == u'}') {
            error = QStringLiteral("\"}\" sem \"{\" antes dele (escreva \"}}\" para imprimir a chave)");
            return false;
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        // The first '}' after '{' closes the piece, so "{a{b}" takes a{b as a name, which isName
        // then refuses.
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0) {
            error = QStringLiteral("\"{\" sem \"}\" depois dele (escreva \"{{\" para imprimir a chave)");
            return false;
        }
        // Spaces inside the braces do not count: "{ C6 }" is the field C6.
        const QString inside = text.mid(i + 1, close - i - 1).trimmed();
        // i now points at the closing brace, and the loop's ++i moves past it.
        i = close;
        flush();
        TextPiece piece;
        if (inside.startsWith(u'#')) {
            // Case does not matter here: {#PAGE} is the page number.
            const QString what = inside.mid(1).toLower();
            if (what == u"page")
                piece.kind = TextPiece::Kind::PageNumber;
            else if (what == u"pages")
                piece.kind = TextPiece::Kind::PageCount;
            else if (what == u"date")
                piece.kind = TextPiece::Kind::Today;
            else {
                error = QStringLiteral("\"{%1}\" não existe; use {#page}, {#pages} ou {#date}").arg(inside);
                return false;
            }
        } else if (inside.startsWith(u'@')) {
            piece.kind = TextPiece::Kind::Formula;
            // The name after '@' is trimmed too, so "{@ X1}" is the formula X1.
            piece.text = inside.mid(1).trimmed();
            if (!isName(piece.text)) {
                error = QStringLiteral("nome de fórmula inválido: \"%1\"").arg(inside);
                return false;
            }
        } else {
            piece.kind = TextPiece::Kind::Field;
            piece.text = inside;
            // Checked before isName, so "{D5|money}" gets a message that points to field D5
            // format=... and not a plain invalid-name message.
            if (inside.contains(u'|')) {
                error = QStringLiteral("\"{%1}\": um valor com formato vai num elemento próprio, como "
                                       "field %2 format=...")
                            .arg(inside, inside.left(inside.indexOf(u'|')).trimmed());
                return false;
            }
            if (!isName(piece.text)) {
                error = QStringLiteral("nome de campo inválido: \"%1\"").arg(inside);
                return false;
            }
        }
        pieces.append(piece);
    }
    flush();
    return true;
}

enum class BandRole { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

using Kind = ReportElement::Kind;

// A set of element kinds, one bit each.
using ElementKinds = unsigned;

// Each kind's value must stay below the bit width of unsigned, or its bit is lost.
constexpr ElementKinds kindBit(Kind kind)
{
    return 1u << unsigned(kind);
}

template <typename... Kinds>
constexpr ElementKinds kindsOf(Kinds... kinds)
{
    // ORs the bits of every kind given: kindsOf(Kind::Line, Kind::Box) has the bits of both.
    return (kindBit(kinds) | ...);
}

constexpr ElementKinds anyElement =
    kindsOf(Kind::Text, Kind::Field, Kind::Formula, Kind::Sum, Kind::Count, Kind::Picture, Kind::Line, Kind::Box);
// The elements that print a text, and so have a font, an alignment and a default box.
constexpr ElementKinds textElements = kindsOf(Kind::Text, Kind::Field, Kind::Formula, Kind::Sum, Kind::Count);

// One element line while it is read: the element so far, the words after its keyword, and what
// the options said that matters once they are all read.
struct ElementLine {
    ReportElement e;
    QString keyword; // in lower case, as messages name the element
    QList<Token> tokens;
    // Points into m_columns. Columns are inserted only in [columns], which cannot follow a band,
    // so the hash does not change while an element line is read.
    const ReportColumn *column = nullptr; // column= given
    // Only x and w count, because those are what a column gives; y and h may still be given
    // alongside column=.
    bool placed = false;                  // x or w given on the element itself
    bool aligned = false;                 // align given on the element itself
};

// One parser per parse: the state that a section sets carries over the lines that follow it, and
// the first error is kept in m_error.
class Parser {
public:
    std::optional<ReportTemplate> run(const QString &text, TemplateError *error);

    // Each element keyword, and the function that reads the rest of its line.
    struct ElementRule {
        const char *keyword;
        Kind kind;
        bool (Parser::*read)(ElementLine &);
    };
    // Each option of an element line: a flag written alone (bold) or name=value (x=10), the
    // elements that take it, and the function that reads it. Any other word is refused.
    enum class Written { Alone, WithValue };
    struct OptionRule {
        const char *name;
        Written written;
        ElementKinds elements;
        bool (Parser::*read)(ElementLine &, const Token &);
    };
    static const ElementRule elementRules[];
    static const OptionRule optionRules[];

private:
    // Records the current line with the message, and returns false so a caller can write return
    // fail(...).
    bool fail(const QString &message)
    {
        m_error = {m_line, message};
        return false;
    }
    bool section(const QString &name);
    bool reportSetting(const QString &key, const QString &value);
    bool bandSetting(const QString &key, const QString &value);
    bool column(const QString &line);
    bool element(const QString &line);
    bool options(ElementLine &d);
    bool elementName(ElementLine &d, const QString &what);
    bool inTotalsBand(const ElementLine &d);
    bool millimetres(const Token &t, qreal &target);
    // One per element kind.
    bool textElement(ElementLine &d);
    bool fieldElement(ElementLine &d);
    bool formulaElement(ElementLine &d);
    bool sumElement(ElementLine &d);
    bool countElement(ElementLine &d);
    bool pictureElement(ElementLine &d);
    bool strokeElement(ElementLine &d);
    // One per option.
    bool columnOption(ElementLine &d, const Token &t);
    bool position(ElementLine &d, const Token &t);
    bool fontSize(ElementLine &d, const Token &t);
    bool fontFamily(ElementLine &d, const Token &t);
    bool bold(ElementLine &d, const Token &t);
    bool italic(ElementLine &d, const Token &t);
    bool align(ElementLine &d, const Token &t);
    bool wrap(ElementLine &d, const Token &t);
    bool format(ElementLine &d, const Token &t);
    bool folder(ElementLine &d, const Token &t);
    bool lineWidth(ElementLine &d, const Token &t);
    bool finish();
    void finishBand(ReportBand &band, BandRole role, qreal width);

    ReportTemplate m_t;
    // Points at a band inside m_t. Each section line resets it, and groups are appended only in
    // section(), before it is set, so the list of groups does not grow while it is in use.
    ReportBand *m_band = nullptr;
    BandRole m_role = BandRole::Detail;
    bool m_inReport = false;
    bool m_inColumns = false;
    bool m_sawColumns = false;
    bool m_sawBand = false;
    // Keys are lower-cased, so column names match without regard to case.
    QHash<QString, ReportColumn> m_columns; // by name in lower case
    // Counted from 1 while lines are read; finish sets it to 0.
    int m_line = 0;
    TemplateError m_error;
};

// The order here is the order of the keywords that an unknown element's message lists; line and
// box are read by the same function.
const Parser::ElementRule Parser::elementRules[] = {
    {"text", Kind::Text, &Parser::textElement},
    {"field", Kind::Field, &Parser::fieldElement},
    {"formula", Kind::Formula, &Parser::formulaElement},
    {"sum", Kind::Sum, &Parser::sumElement},
    {"count", Kind::Count, &Parser::countElement},
    {"picture", Kind::Picture, &Parser::pictureElement},
    {"line", Kind::Line, &Parser::strokeElement},
    {"box", Kind::Box, &Parser::strokeElement},
};

// docs/report-templates.md lists the same options for the same elements (tests hold them together).
const Parser::OptionRule Parser::optionRules[] = {
    {"column", Written::WithValue, anyElement, &Parser::columnOption},
    {"x", Written::WithValue, anyElement, &Parser::position},
    {"y", Written::WithValue, anyElement, &Parser::position},
    {"w", Written::WithValue, anyElement, &Parser::position},
    {"h", Written::WithValue, anyElement, &Parser::position},
    {"size", Written::WithValue, textElements, &Parser::fontSize},
    {"font", Written::WithValue, textElements, &Parser::fontFamily},
    {"bold", Written::Alone, textElements, &Parser::bold},
    {"italic", Written::Alone, textElements, &Parser::italic},
    {"align", Written::WithValue, textElements, &Parser::align},
    {"wrap", Written::Alone, kindsOf(Kind::Text, Kind::Field, Kind::Formula), &Parser::wrap},
    {"format", Written::WithValue, kindsOf(Kind::Field, Kind::Sum, Kind::Count), &Parser::format},
    {"folder", Written::WithValue, kindsOf(Kind::Picture), &Parser::folder},
    {"width", Written::WithValue, kindsOf(Kind::Line, Kind::Box), &Parser::lineWidth},
};

bool Parser::section(const QString &rawName)
{
    // Runs of spaces are collapsed and case is ignored: "[Page   Header]" is "page header".
    const QStringList words = rawName.simplified().split(u' ', Qt::SkipEmptyParts);
    const QString name = words.join(u' ').toLower();
    // Every section line first clears the state of the section before, even one that then fails.
    m_inReport = false;
    m_inColumns = false;
    m_band = nullptr;
    if (name == u"report") {
        // [report] may appear more than once, but only before the first band.
        if (m_sawBand)
            return fail(QStringLiteral("a seção [report] vem antes das faixas do relatório"));
        m_inReport = true;
        return true;
    }
    if (name == u"columns") {
        if (m_sawColumns)
            return fail(QStringLiteral("a seção [columns] aparece duas vezes"));
        // Read in one pass: a band can only name a column already declared.
        if (m_sawBand)
            return fail(QStringLiteral("a seção [columns] vem antes das faixas do relatório"));
        m_inColumns = m_sawColumns = true;
        return true;
    }
    const auto band = [this, &words](ReportBand &b, BandRole role) {
        if (b.present)
            return fail(QStringLiteral("a seção [%1] aparece duas vezes").arg(words.join(u' ')));
        b.present = true;
        m_band = &b;
        m_role = role;
        m_sawBand = true;
        return true;
    };
    if (name == u"report header")
        return band(m_t.reportHeader, BandRole::ReportHeader);
    if (name == u"page header")
        return band(m_t.pageHeader, BandRole::PageHeader);
    if (name == u"detail")
        return band(m_t.detail, BandRole::Detail);
    if (name == u"page footer")
        return band(m_t.pageFooter, BandRole::PageFooter);
    if (name == u"report footer")
        return band(m_t.reportFooter, BandRole::ReportFooter);
    // A group is matched by field without regard to case, and is made on its first header or
    // footer: [group header Cidade] and then [group footer cidade] are the same group. Groups keep
    // the order in which they first appear.
    if (words.size() == 3 && words.at(0).toLower() == u"group"
        && (words.at(1).toLower() == u"header" || words.at(1).toLower() == u"footer")) {
        const QString field = words.at(2);
        if (!isName(field))
            return fail(QStringLiteral("nome de campo inválido no grupo: \"%1\"").arg(field));
        auto it = std::find_if(m_t.groups.begin(), m_t.groups.end(),
                               [&](const ReportGroup &g) { return g.field.compare(field, Qt::CaseInsensitive) == 0; });
        if (it == m_t.groups.end()) {
            // The group's field, an empty header and footer, and the line that first named it.
            m_t.groups.append({field, {}, {}, m_line});
            it = m_t.groups.end() - 1;
        }
        const bool header = words.at(1).toLower() == u"header";
        return band(header ? it->header : it->footer, header ? BandRole::GroupHeader : BandRole::GroupFooter);
    }
    return fail(QStringLiteral("seção desconhecida: [%1]").arg(rawName.trimmed()));
}

bool Parser::reportSetting(const QString &key, const QString &rawValue)
{
    // Quotes around a value are dropped: title = "Vendas" sets Vendas.
    const QString value = unquoted(rawValue);
    if (key == u"title") {
        m_t.title = value;
    } else if (key == u"table") {
        if (!isName(value))
            return fail(QStringLiteral("nome de tabela inválido: \"%1\"").arg(value));
        m_t.table = value;
    } else if (key == u"paper") {
        // Case and spaces are dropped, so "100 x 150" reads as 100x150.
        const QString v = value.toLower().remove(u' ');
        if (v == u"a4")
            m_t.paper = {210, 297};
        else if (v == u"a5")
            m_t.paper = {148, 210};
        else if (v == u"letter")
            m_t.paper = {215.9, 279.4};
        else if (v == u"legal")
            m_t.paper = {215.9, 355.6};
        else {
            const QStringList sides = v.split(u'x');
            const std::optional<qreal> w = sides.size() == 2 ? length(sides.at(0)) : std::nullopt;
            const std::optional<qreal> h = sides.size() == 2 ? length(sides.at(1)) : std::nullopt;
            // Each side must be at least 20 mm.
            if (!w || !h || *w < 20 || *h < 20)
                return fail(QStringLiteral("papel desconhecido: \"%1\" (use A4, A5, Letter, Legal ou "
                                           "largura x altura em milímetros, como 100 x 150)")
                                .arg(value));
            // Kept upright; a wide label is the same paper printed across.
            m_t.paper = {std::min(*w, *h), std::max(*w, *h)};
            if (*w > *h)
                m_t.landscape = true;
        }
    } else if (key == u"orientation") {
        if (value.toLower() == u"portrait")
            m_t.landscape = false;
        else if (value.toLower() == u"landscape")
            m_t.landscape = true;
        else
            return fail(QStringLiteral("orientação desconhecida: \"%1\" (use portrait ou landscape)").arg(value));
    } else if (key == u"margins") {
        const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
        QList<qreal> numbers;
        for (const QString &p : parts) {
            const std::optional<qreal> n = length(p);
            if (!n)
                return fail(QStringLiteral("margem inválida: \"%1\"").arg(p));
            numbers.append(*n);
        }
        // One number is every margin; four are top, right, bottom, left, stored into
        // QMarginsF(left, top, right, bottom). For example, "5 10 15 20" gives top 5, right 10,
        // bottom 15 and left 20.
        if (numbers.size() == 1)
            m_t.margins = {numbers[0], numbers[0], numbers[0], numbers[0]};
        else if (numbers.size() == 4) // top right bottom left
            m_t.margins = {numbers[3], numbers[0], numbers[1], numbers[2]};
        else
            return fail(QStringLiteral("margins leva um número, ou quatro: superior, direita, inferior, esquerda"));
    } else if (key == u"margin-top" || key == u"margin-bottom" || key == u"margin-left" || key == u"margin-right") {
        const std::optional<qreal> n = length(value);
        if (!n)
            return fail(QStringLiteral("margem inválida: \"%1\"").arg(value));
        if (key == u"margin-top")
            m_t.margins.setTop(*n);
        else if (key == u"margin-bottom")
            m_t.margins.setBottom(*n);
        else if (key == u"margin-left")
            m_t.margins.setLeft(*n);
        else
            m_t.margins.setRight(*n);
    } else if (key == u"font") {
        // "Liberation Sans" 9, or Liberation Sans 9
        QString v = rawValue.trimmed();
        const qsizetype lastSpace = v.lastIndexOf(u' ');
        const std::optional<qreal> size = lastSpace > 0 ? length(v.mid(lastSpace + 1)) : std::nullopt;
        if (!size || *size < 4 || *size > 72)
            return fail(QStringLiteral("font leva o nome da fonte e o tamanho em pontos, como \"Liberation Sans\" 9"));
        // Each element copies this font when it is read. [report] cannot come after a band, so
        // every element starts from it.
        m_t.font.family = unquoted(v.left(lastSpace));
        m_t.font.size = *size;
    } else if (key == u"order") {
        // "Cidade, Valor desc" gives two keys, the second descending; empty parts are skipped, and
        // a further order line adds to the keys already read.
        for (const QString &part : value.split(u',', Qt::SkipEmptyParts)) {
            const QStringList words = part.simplified().split(u' ');
            SortKey sortKey{words.value(0), false, m_line};
            if (!isName(sortKey.field) || words.size() > 2
                || (words.size() == 2 && words[1].toLower() != u"desc" && words[1].toLower() != u"asc"))
                return fail(QStringLiteral("ordem inválida: \"%1\" (use campos separados por vírgula, "
                                           "cada um seguido ou não de desc)")
                                .arg(part.trimmed()));
            // asc, or no second word, means ascending.
            sortKey.descending = words.size() == 2 && words[1].toLower() == u"desc";
            m_t.order.append(sortKey);
        }
    } else if (key == u"columns") {
        bool ok = false;
        const int n = value.toInt(&ok);
        // From 1 to 20 columns.
        if (!ok || n < 1 || n > 20)
            return fail(QStringLiteral("columns leva um número de 1 a 20"));
        m_t.columns = n;
    } else if (key == u"column-width") {
        const std::optional<qreal> n = length(value);
        if (!n || *n <= 0)
            return fail(QStringLiteral("column-width inválido: \"%1\"").arg(value));
        m_t.columnWidth = *n;
    } else {
        return fail(QStringLiteral("opção desconhecida em [report]: \"%1\"").arg(key));
    }
    return true;
}

bool Parser::bandSetting(const QString &key, const QString &value)
{
    if (key == u"height") {
        const std::optional<qreal> n = length(unquoted(value));
        if (!n)
            return fail(QStringLiteral("altura inválida: \"%1\"").arg(value));
        m_band->height = *n;
    } else if (key == u"new-page-before" || key == u"new-page-after") {
        const std::optional<bool> yes = yesNo(unquoted(value));
        if (!yes)
            return fail(QStringLiteral("%1 leva yes ou no").arg(key));
        (key == u"new-page-before" ? m_band->newPageBefore : m_band->newPageAfter) = *yes;
    } else {
        return fail(QStringLiteral("opção desconhecida de faixa: \"%1\"").arg(key));
    }
    return true;
}

// "nome x=15 w=69", "valor x=98 w=15 align=right": a column's name and its place across the band.
bool Parser::column(const QString &line)
{
    QList<Token> tokens;
    QString error;
    if (!tokenize(line, tokens, error))
        return fail(error);
    // A line that gets here is not blank, and every non-space character starts a token or ends in
    // an error, so there is a first token.
    const Token first = tokens.takeFirst();
    if (first.quoted || !first.key.isEmpty() || !isName(first.value))
        return fail(QStringLiteral("em [columns] cada linha é o nome da coluna seguido de x=, w= e align="));
    const QString key = first.value.toLower();
    if (m_columns.contains(key))
        return fail(QStringLiteral("a coluna %1 já foi declarada").arg(first.value));
    ReportColumn c;
    bool hasWidth = false;
    for (const Token &t : tokens) {
        if (t.key == u"x" || t.key == u"w") {
            const std::optional<qreal> n = length(t.value);
            // w must be more than 0, while x may be 0.
            if (!n || (t.key == u"w" && *n <= 0))
                return fail(QStringLiteral("%1 leva um número em milímetros com ponto decimal, não \"%2\"")
                                .arg(t.key, t.value));
            if (t.key == u"x") {
                c.x = *n;
            } else {
                c.width = *n;
                hasWidth = true;
            }
        } else if (t.key == u"align") {
            const std::optional<Qt::Alignment> a = alignment(t.value);
            if (!a)
                return fail(QStringLiteral("align leva left, center ou right"));
            c.align = *a;
        } else {
            return fail(QStringLiteral("\"%1\" não é uma opção de coluna (use x, w e align)")
                            .arg(t.key.isEmpty() ? t.value : t.key));
        }
    }
    // Every column needs its width, since elements that name the column take their width from it.
    if (!hasWidth)
        return fail(QStringLiteral("a coluna %1 leva a largura w").arg(first.value));
    m_columns.insert(key, c);
    return true;
}

bool Parser::element(const QString &line)
{
    ElementLine d;
    QString error;
    if (!tokenize(line, d.tokens, error))
        return fail(error);
    // The keyword is matched without regard to case: "Field" is field.
    d.keyword = d.tokens.takeFirst().value.toLower();
    const auto rule = std::find_if(std::begin(elementRules), std::end(elementRules),
                                   [&d](const ElementRule &r) { return d.keyword == QLatin1StringView(r.keyword); });
    if (rule == std::end(elementRules)) {
        // Built from elementRules, so the message lists every keyword, with the last one after
        // "ou".
        QStringList keywords = reportElementKeywords();
        const QString last = keywords.takeLast();
        return fail(QStringLiteral("elemento desconhecido: \"%1\" (use %2 ou %3)")
                        .arg(d.keyword, keywords.join(QStringLiteral(", ")), last));
    }
    d.e.kind = rule->kind;
    d.e.line = m_line;
    // Starts from the report's font, which size, font, bold and italic then change.
    d.e.font = m_t.font;
    if (!(this->*rule->read)(d))
        return false;
    // Checked after the whole line is read, since wrap may be any of its options.
    if (d.e.wrap && (m_role == BandRole::PageHeader || m_role == BandRole::PageFooter))
        return fail(QStringLiteral("wrap não vale no cabeçalho nem no rodapé de página, que têm altura fixa"));
    // Added only once every check has passed, so a failed line leaves the band as it was.
    m_band->elements.append(d.e);
    return true;
}

// The options after what the element prints, each read by its row of optionRules; then the named
// column, if one was given, places the element across.
bool Parser::options(ElementLine &d)
{
    const QList<Token> &tokens = d.tokens;
    for (const Token &t : tokens) {
        // A token with no key is a flag written alone; a quoted text in that place is refused
        // below.
        const bool alone = t.key.isEmpty();
        const QString option = alone ? t.value.toLower() : t.key;
        const auto rule = std::find_if(std::begin(optionRules), std::end(optionRules), [&](const OptionRule &r) {
            return (r.written == Written::Alone) == alone && option == QLatin1StringView(r.name);
        });
        // Refused when the option is unknown, or written in the wrong form, or not taken by this
        // kind: size=9 on a line element fails here.
        if ((alone && t.quoted) || rule == std::end(optionRules) || !(rule->elements & kindBit(d.e.kind)))
            return fail(QStringLiteral("\"%1\" não é uma opção de %2").arg(alone ? t.value : t.key, d.keyword));
        if (!(this->*rule->read)(d, t))
            return false;
    }
    // Applied after all the options, so column= may come before or after the others.
    if (d.column) {
        // The column alone places the element across, so a heading and its values cannot drift apart.
        if (d.placed)
            return fail(QStringLiteral("%1 com column= não leva x nem w: a coluna já os dá").arg(d.keyword));
        // The column gives x and w only; y and h stay as the element's own options set them.
        d.e.rect.moveLeft(d.column->x);
        d.e.rect.setWidth(d.column->width);
        // An align given on the element wins over the column's.
        if ((kindBit(d.e.kind) & textElements) && !d.aligned)
            d.e.align = d.column->align;
    }
    return true;
}

// The name after field, formula, sum and picture.
bool Parser::elementName(ElementLine &d, const QString &what)
{
    // The name must be the first token: bare, without '=', and valid by isName.
    if (d.tokens.isEmpty() || d.tokens.first().quoted || !d.tokens.first().key.isEmpty()
        || !isName(d.tokens.first().value))
        return fail(QStringLiteral("%1 leva o nome do %2").arg(d.keyword, what));
    d.e.name = d.tokens.takeFirst().value;
    return true;
}

// text "…": literal text with values put in when the report runs.
bool Parser::textElement(ElementLine &d)
{
    // The text must come first, as a quoted token without a key.
    if (d.tokens.isEmpty() || !d.tokens.first().quoted || !d.tokens.first().key.isEmpty())
        return fail(QStringLiteral("text leva o texto entre aspas"));
    QString error;
    if (!parsePieces(d.tokens.takeFirst().value, d.e.pieces, error))
        return fail(error);
    return options(d);
}

// field NAME: a field of the row.
bool Parser::fieldElement(ElementLine &d)
{
    return elementName(d, QStringLiteral("campo")) && options(d);
}

// formula NAME: a named value the window gives.
bool Parser::formulaElement(ElementLine &d)
{
    return elementName(d, QStringLiteral("valor de fórmula")) && options(d);
}

// sum NAME: a field added up over the rows of a group or of the report.
bool Parser::sumElement(ElementLine &d)
{
    return elementName(d, QStringLiteral("campo")) && options(d) && inTotalsBand(d);
}

// count: the number of rows of a group or of the report.
bool Parser::countElement(ElementLine &d)
{
    return options(d) && inTotalsBand(d);
}

// A total covers the rows before it, so it stands where they end: a group's footer or the report's.
bool Parser::inTotalsBand(const ElementLine &d)
{
    if (m_role != BandRole::GroupFooter && m_role != BandRole::ReportFooter)
        return fail(QStringLiteral("%1 só vale no rodapé de um grupo ou no rodapé do relatório").arg(d.keyword));
    return true;
}

// picture NAME: the picture whose file the field names, fitted into a box that must be given.
bool Parser::pictureElement(ElementLine &d)
{
    if (!elementName(d, QStringLiteral("campo")))
        return false;
    // Set before the options, so folder= replaces it.
    d.e.folder = QStringLiteral("fotos");
    if (!options(d))
        return false;
    // Both w and h must be more than 0; a picture gets no default box in finishBand.
    if (d.e.rect.width() <= 0 || d.e.rect.height() <= 0)
        return fail(QStringLiteral("picture leva a largura w e a altura h"));
    return true;
}

// line and box: drawn where their options put them.
bool Parser::strokeElement(ElementLine &d)
{
    return options(d);
}

bool Parser::millimetres(const Token &t, qreal &target)
{
    const std::optional<qreal> n = length(t.value);
    if (!n)
        return fail(QStringLiteral("%1 leva um número em milímetros com ponto decimal, não \"%2\"").arg(t.key, t.value));
    target = *n;
    return true;
}

// column=NAME: a column declared in [columns]; it places the element once the line is read.
bool Parser::columnOption(ElementLine &d, const Token &t)
{
    // Looked up in lower case, so column=Valor finds a column declared as valor.
    const auto found = m_columns.constFind(t.value.toLower());
    if (found == m_columns.cend())
        return fail(QStringLiteral("coluna desconhecida: \"%1\" (declare-a na seção [columns])").arg(t.value));
    d.column = &found.value();
    return true;
}

// x=, y=, w=, h=: the element's box within its band.
bool Parser::position(ElementLine &d, const Token &t)
{
    qreal n = 0;
    if (!millimetres(t, n))
        return false;
    if (t.key == u"x")
        d.e.rect.moveLeft(n);
    else if (t.key == u"y")
        d.e.rect.moveTop(n);
    else if (t.key == u"w")
        d.e.rect.setWidth(n);
    else
        d.e.rect.setHeight(n);
    // Only x and w mark the element as placed across the band.
    d.placed = d.placed || t.key == u"x" || t.key == u"w";
    return true;
}

bool Parser::fontSize(ElementLine &d, const Token &t)
{
    const std::optional<qreal> size = length(t.value);
    // From 4 to 72 points, the same range as the report's font.
    if (!size || *size < 4 || *size > 72)
        return fail(QStringLiteral("size leva um tamanho de 4 a 72 pontos, não \"%1\"").arg(t.value));
    d.e.font.size = *size;
    return true;
}

bool Parser::fontFamily(ElementLine &d, const Token &t)
{
    // Taken as written; an empty family prints in the default one, through textMetrics::font.
    d.e.font.family = t.value;
    return true;
}

bool Parser::bold(ElementLine &d, const Token &)
{
    d.e.font.bold = true;
    return true;
}

bool Parser::italic(ElementLine &d, const Token &)
{
    d.e.font.italic = true;
    return true;
}

bool Parser::align(ElementLine &d, const Token &t)
{
    const std::optional<Qt::Alignment> a = alignment(t.value);
    if (!a)
        return fail(QStringLiteral("align leva left, center ou right"));
    d.e.align = *a;
    d.aligned = true;
    return true;
}

bool Parser::wrap(ElementLine &d, const Token &)
{
    d.e.wrap = true;
    return true;
}

bool Parser::format(ElementLine &d, const Token &t)
{
    const std::optional<ValueFormat> parsed = ValueFormat::parse(t.value);
    if (!parsed)
        return fail(QStringLiteral("formato desconhecido: \"%1\"").arg(t.value));
    // A date format is taken only by field; sum and count are refused it.
    if (parsed->kind() == ValueFormat::Kind::Date && d.e.kind != Kind::Field)
        return fail(QStringLiteral("um total não leva formato de data"));
    d.e.format = *parsed;
    return true;
}

// folder=: a folder inside the program folder, so a template never reads pictures from elsewhere.
bool Parser::folder(ElementLine &d, const Token &t)
{
    // "fotos/clientes" is accepted; "../fotos", "/fotos" and "fotos\x" are refused.
    if (t.value.contains(u"..") || t.value.startsWith(u'/') || t.value.contains(u'\\'))
        return fail(QStringLiteral("folder é uma pasta dentro da pasta do programa, como fotos"));
    d.e.folder = t.value;
    return true;
}

bool Parser::lineWidth(ElementLine &d, const Token &t)
{
    return millimetres(t, d.e.lineWidth);
}

void Parser::finishBand(ReportBand &band, BandRole role, qreal width)
{
    // A band that no section named is left as it is.
    if (!band.present)
        return;
    qreal bottom = 0;
    for (ReportElement &e : band.elements) {
        const bool textual = kindBit(e.kind) & textElements;
        // A text element with no width reaches the right edge, with at least 1 mm: with a width of
        // 190, x=150 gets 40, and x=200 gets 1.
        if (textual && e.rect.width() <= 0)
            e.rect.setWidth(std::max<qreal>(width - e.rect.left(), 1));
        if (textual && e.rect.height() <= 0)
            e.rect.setHeight(textMetrics::lineHeight(e.font));
        bottom = std::max(bottom, e.rect.bottom());
    }
    if (band.height <= 0)
        band.height = bottom;
    if (role == BandRole::PageHeader || role == BandRole::PageFooter)
        band.newPageBefore = band.newPageAfter = false;
}

bool Parser::finish()
{
    // A finish error belongs to the whole template, so it carries no line number.
    m_line = 0;
    if (m_t.table.isEmpty())
        return fail(QStringLiteral("falta table = <nome da tabela> na seção [report]"));
    const qreal width = m_t.contentWidth();
    // The margins must leave more than 10 mm across and more than 10 mm down.
    if (width <= 10 || m_t.pageSize().height() - m_t.margins.top() - m_t.margins.bottom() <= 10)
        return fail(QStringLiteral("as margens não deixam espaço para imprimir"));
    // The width of one column of details: column-width if given, otherwise the content shared out,
    // so 190 mm over 3 columns gives about 63.3 mm.
    const qreal pitch = m_t.columnWidth > 0 ? m_t.columnWidth : width / m_t.columns;
    finishBand(m_t.reportHeader, BandRole::ReportHeader, width);
    finishBand(m_t.pageHeader, BandRole::PageHeader, width);
    // With several columns, a detail element's default width stops at its column and not at the
    // page's edge.
    finishBand(m_t.detail, BandRole::Detail, m_t.columns > 1 ? pitch : width);
    finishBand(m_t.pageFooter, BandRole::PageFooter, width);
    finishBand(m_t.reportFooter, BandRole::ReportFooter, width);
    for (ReportGroup &g : m_t.groups) {
        finishBand(g.header, BandRole::GroupHeader, width);
        finishBand(g.footer, BandRole::GroupFooter, width);
    }
    // For example, A4 portrait with 10 mm top and bottom margins, a 15 mm page header and a 10 mm
    // page footer leaves 297 − 20 − 25 = 252 mm.
    const qreal body = m_t.pageSize().height() - m_t.margins.top() - m_t.margins.bottom()
                       - m_t.pageHeader.height - m_t.pageFooter.height;
    if (body < 5)
        return fail(QStringLiteral("o cabeçalho e o rodapé de página não deixam espaço para o corpo da página"));
    // A detail that cannot fit on one page is refused when there are several columns.
    if (m_t.columns > 1 && m_t.detail.height > body)
        return fail(QStringLiteral("com várias colunas, a faixa [detail] precisa caber numa página"));
    return true;
}

std::optional<ReportTemplate> Parser::run(const QString &text, TemplateError *error)
{
    // Split on \n, with a trailing \r chopped below, so both kinds of line ending read the same.
    const QStringList lines = text.split(u'\n');
    bool ok = true;
    // The loop stops at the first line that fails, and finish is then skipped.
    for (qsizetype i = 0; ok && i < lines.size(); ++i) {
        m_line = int(i + 1);
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // A comment is a line that starts with #, after leading spaces.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            if (!trimmed.endsWith(u']'))
                ok = fail(QStringLiteral("seção sem \"]\" no fim"));
            else
                ok = section(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        // A name of letters and hyphens, then '='. An element line starts with its keyword and
        // then a space, so it does not match.
        static const QRegularExpression setting(QStringLiteral("^([A-Za-z-]+)\\s*=\\s*(.*)$"));
        const QRegularExpressionMatch m = setting.match(trimmed);
        // What a line means depends on the section it is in: a [report] setting, a column
        // declaration, a band setting, or an element.
        if (m_inReport) {
            ok = m.hasMatch() ? reportSetting(m.captured(1).toLower(), m.captured(2))
                              : fail(QStringLiteral("em [report] cada linha é opção = valor"));
        } else if (m_inColumns) {
            ok = column(trimmed);
        } else if (!m_band) {
            ok = fail(QStringLiteral("linha fora de uma seção; comece com [report]"));
        } else if (m.hasMatch()) {
            ok = bandSetting(m.captured(1).toLower(), m.captured(2));
        } else {
            ok = element(trimmed);
        }
    }
    if (ok)
        ok = finish();
    if (!ok) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    return m_t;
}

} // namespace

// The element keywords, in the order of elementRules.
QStringList reportElementKeywords()
{
    QStringList keywords;
    for (const Parser::ElementRule &rule : Parser::elementRules)
        keywords.append(QLatin1StringView(rule.keyword));
    return keywords;
}

QList<ElementOptionUse> reportElementOptions()
{
    QList<ElementOptionUse> options;
    // For each option in table order, the keywords of the elements that take it: width gives line
    // and box, and x gives all eight.
    for (const Parser::OptionRule &option : Parser::optionRules) {
        ElementOptionUse use{QLatin1StringView(option.name), {}};
        for (const Parser::ElementRule &element : Parser::elementRules)
            if (option.elements & kindBit(element.kind))
                use.elements.append(QLatin1StringView(element.keyword));
        options.append(use);
    }
    return options;
}

std::optional<ReportTemplate> ReportTemplate::parse(const QString &text, TemplateError *error)
{
    // A new parser for each call, so nothing carries over from a previous parse.
    Parser parser;
    return parser.run(text, error);
}

} // namespace platform
