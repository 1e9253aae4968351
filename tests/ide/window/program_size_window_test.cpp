// A program past the device's program memory, compiled from the window: the
// refusal is in the message list, the programmer commands stay disabled and the
// programmer window is given no words.
#include <gtest/gtest.h>

#include <QListWidget>

#include "compiler/core/context.h"
#include "ide/window/programmer_window.h"
#include "tests/ide/window/window_bench.h"

namespace kivo::test {
namespace {

TEST(ProgramSizeWindow, AProgramPastTheEndIsNotHandedToTheProgrammer) {
    WindowBench b;
    b.open_source("big.bas", "DEVICE 16F84\r\nORG 1022\r\nNOP\r\nNOP\r\nNOP\r\n");
    b.window->compile_optionClick();
    ASSERT_EQ(b.window->lsterror().count(), 1);
    EXPECT_EQ(b.window->lsterror().item(0)->text().toStdString(),
              "PROGRAM TOO LARGE! Code at address 0400h is past the 1024 words of program memory of the 16F84");
    EXPECT_FALSE(b.window->commands().ProgButton->isEnabled());
    EXPECT_FALSE(b.window->commands().PicProg1->isEnabled());
    const CompileContext& cx = *b.window->last_compile();
    EXPECT_EQ(cx.words_to_write, 0);
    EXPECT_EQ(cx.words_used, 0);
    EXPECT_TRUE(b.user.messages.empty());

    // Opening the programmer window anyway shows no words to write.
    b.user.on_modal = [](QDialog& d) {
        if (auto* w = dynamic_cast<ProgrammerWindow*>(&d)) w->FormShow();
        return static_cast<int>(QDialog::Rejected);
    };
    b.window->ProgButtonClick();
    EXPECT_EQ(b.window->programmer_window().word_count_text().text().toStdString(), "0");
}

}  // namespace
}  // namespace kivo::test
