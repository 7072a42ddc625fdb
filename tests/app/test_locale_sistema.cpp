// Qt's own dialogs speak Portuguese whatever the user's locale, while the C library and
// the programs started from here keep the user's.
#include "app/Inicializacao.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <clocale>

#include <gtest/gtest.h>

namespace {

// A user whose locale is not Portuguese (LC_ALL beats every other setting), and the
// program's start-up as its main runs it: before the application exists.
const bool preparado = [] {
    qputenv("LC_ALL", "C.UTF-8");
    PreparaLocaleSistema();
    return true;
}();

TEST(LocaleSistema, TheFileDialogShowsDatesInPortugueseAndTheUsersLocaleStays)
{
    ASSERT_TRUE(preparado);
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("DECL2003.TXT")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("1");
    ASSERT_TRUE(arquivo.flush()); // the date set below is the last one
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2003, 12, 31), QTime(13, 5)), QFileDevice::FileModificationTime));
    arquivo.close();

    QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), pasta.path());
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    auto *lista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_TRUE(lista);
    QModelIndex linha;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QAbstractItemModel *modelo = lista->model();
        for (int i = 0; i < modelo->rowCount(lista->rootIndex()); ++i) {
            const QModelIndex nome = modelo->index(i, 0, lista->rootIndex());
            if (nome.data().toString() == QLatin1String("DECL2003.TXT"))
                linha = nome;
        }
        return linha.isValid();
    }));
    EXPECT_EQ(linha.siblingAtColumn(3).data().toString().toStdString(), "31/12/2003 13:05");

    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
}

} // namespace
