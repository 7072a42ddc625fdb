// The program's presenter before its print dialog: printing into a file proposes the
// printout's own name, in the documents folder.
#include "platform/Dialogos.h"
#include "platform/gui/DialogosQt.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

TEST(DialogosQt, ImprimirEmArquivoPropoeONomeDoRelatorio)
{
    const QString documentos = Dialogos::pastaDocumentos();
    for (const char *titulo : {"Comprovante de entrega", "Etiquetas dos disquetes"}) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(QString::fromUtf8(titulo));
        DialogosQt::propoeArquivo(impressora);
        const QString proposto = QDir(documentos).filePath(QString::fromUtf8(titulo) + QStringLiteral(".pdf"));
        EXPECT_EQ(impressora.outputFileName(), proposto);
        EXPECT_EQ(impressora.docName(), QString::fromUtf8(titulo)) << "the title goes into the PDF";

        // The print dialog shows it as the file to print into.
        QPrintDialog dialogo(&impressora);
        dialogo.show();
        const auto *nome = dialogo.findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->text(), proposto);
        dialogo.hide();
    }

    // A file already chosen stays; a printout without a name proposes nothing.
    QPrinter escolhida(QPrinter::HighResolution);
    escolhida.setDocName(QStringLiteral("Cartela"));
    escolhida.setOutputFileName(QStringLiteral("/tmp/escolhido.pdf"));
    DialogosQt::propoeArquivo(escolhida);
    EXPECT_EQ(escolhida.outputFileName(), QStringLiteral("/tmp/escolhido.pdf"));
    QPrinter semNome(QPrinter::HighResolution);
    DialogosQt::propoeArquivo(semNome);
    EXPECT_TRUE(semNome.outputFileName().isEmpty());
}
