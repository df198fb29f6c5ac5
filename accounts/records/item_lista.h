#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QString>
#include <QStringList>

namespace accounts {

// ItemLista: one entry of a one-field option list, a row of table A1 (field A1) in a list file of
// its own. An entry is its text, kept exactly as typed; it has no key. A record that uses an entry
// copies its text, so adding or deleting one never changes a stored record.
struct ItemLista {
    QString A1;
    friend bool operator==(const ItemLista &, const ItemLista &) = default;
};

// The three lists the accounts keep.
inline const QString arquivoPlanoDeContas = QStringLiteral("C6.Mdb");   // account plans
inline const QString arquivoTiposDeOperacao = QStringLiteral("C7.Mdb"); // operation types
inline const QString arquivoHistoricos = QStringLiteral("C8.Mdb");      // standard histories

// The column table of a list file: the same record in each file. The text compares as the file
// compares names: letter case ignored (accented capitals included), accents heeded.
const platform::RecordTable<ItemLista> &tabelaItemLista(const QString &arquivo);
platform::DataFileSchema esquemaPlanoDeContas();
platform::DataFileSchema esquemaTiposDeOperacao();
platform::DataFileSchema esquemaHistoricos();

// Each read and write comes twice: a step on an open connection holding the list's file (its own
// or attached) that begins no transaction, and a wrapper that opens the file for it alone.

// Every entry, in the order of their texts (letter case ignored), an absent text as the empty one.
platform::ReadResult<QStringList> itensDaLista(platform::Database &db, const QString &arquivo);
platform::ReadResult<QStringList> itensDaLista(const QString &arquivo);

enum class GravacaoItem {
    Feita,
    JaExiste,    // Inclui: an entry equal to the text (letter case ignored) is stored; nothing added
    NaoExiste,   // Apaga: no entry equals the text; nothing deleted
    Alterada,    // Apaga of a listed entry: only one written otherwise is stored (`gravada`); nothing deleted
    Falhou,      // the file could not be read or written (the status says why); nothing changed
};

struct [[nodiscard]] ResultadoItem {
    GravacaoItem resultado = GravacaoItem::Falhou;
    platform::DataStatus status;
    QString gravada; // Alterada: the entry as stored
};

// Adds the text as typed (not trimmed; the empty text too) unless an equal entry is stored. The
// wrapper tests and adds in one transaction, so two computers never both add the same text.
ResultadoItem incluiItem(platform::Database &db, const QString &arquivo, const QString &texto);
ResultadoItem incluiItem(const QString &arquivo, const QString &texto);

// Deletes the first stored entry equal to the text; any others equal to it stay.
ResultadoItem apagaItem(platform::Database &db, const QString &arquivo, const QString &texto);
ResultadoItem apagaItem(const QString &arquivo, const QString &texto);

// Apaga of an entry as the window listed it: deletes the first stored entry written exactly so
// (letter case included), so another computer's own entry is never taken for it. None stored so
// means another computer deleted it meanwhile: NaoExiste when nothing equals it any more,
// Alterada when one equal to it but for letter case was stored instead. Nothing is deleted then.
ResultadoItem apagaItemListado(platform::Database &db, const QString &arquivo, const QString &texto);
ResultadoItem apagaItemListado(const QString &arquivo, const QString &texto);

} // namespace accounts
