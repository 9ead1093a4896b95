#include "Harnesses.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace aw::fuzz {

namespace {

class ReplayTest : public ::testing::TestWithParam<Harness> {};

std::string nameOf(const ::testing::TestParamInfo<Harness>& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
}

} // namespace

// Every input the fuzzers kept (the seeds from real files, the inputs that reached new code and
// the inputs of faults found and fixed) goes through its harness again.
TEST_P(ReplayTest, corpusRunsThrough) {
    static int argc = 1;
    static char name[] = "test_fuzz";
    static char* args[] = {name, nullptr};
    static char** argv = args;
    initialize(&argc, &argv);

    const QDir corpus(QStringLiteral(AW_FUZZ_CORPUS_DIR "/") + QLatin1String(GetParam().name));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << corpus.path().toStdString();
    for (const QString& file : files) {
        QFile f(corpus.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size())),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, ReplayTest, ::testing::ValuesIn(harnesses()), nameOf);

} // namespace aw::fuzz
