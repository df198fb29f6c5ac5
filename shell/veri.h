#pragma once

#include "platform/data_files.h"

#include <QWidget>

#include <optional>

namespace platform {
class SingleInstance;
}

namespace shell {

// The start-up window: it does its work while it loads and closes before it is ever shown,
// unless the layout choice names no main window; it then stays as a small empty window whose
// closing ends the program.
class VERI : public QWidget {
    Q_OBJECT
public:
    enum class Outcome { SecondCopy, Stopped, MainWindow, EmptyWindow };

    VERI(platform::SingleInstance &instance, QList<platform::DataFileSchema> dataFiles);

    Outcome start();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool preparaArquivos(platform::StartCheck verificacao);
    // The layout chosen ("" when the table is empty); no value when the file could not be read,
    // which has been told.
    std::optional<QString> leLayout();

    platform::SingleInstance &m_instance;
    QList<platform::DataFileSchema> m_dataFiles;
    platform::DataFilesReport m_arquivos;
};

} // namespace shell
