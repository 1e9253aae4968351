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
    b.window->compile_source();
    ASSERT_EQ(b.window->message_list().count(), 1);
    EXPECT_EQ(b.window->message_list().item(0)->text().toStdString(),
              "PROGRAM TOO LARGE! Code at address 0400h is past the 1024 words of program memory of the 16F84");
    EXPECT_FALSE(b.window->commands().program_button->isEnabled());
    EXPECT_FALSE(b.window->commands().program->isEnabled());
    const CompileContext& cx = *b.window->last_compile();
    EXPECT_EQ(cx.hex.words_to_write, 0);
    EXPECT_EQ(cx.hex.words_used, 0);
    EXPECT_TRUE(b.user.messages.empty());

    // Opening the programmer window anyway shows no words to write.
    b.user.on_modal = [](QDialog& d) {
        if (auto* w = dynamic_cast<ProgrammerWindow*>(&d)) w->show_program();
        return static_cast<int>(QDialog::Rejected);
    };
    b.window->send_to_programmer();
    EXPECT_EQ(b.window->programmer_window().word_count_text().text().toStdString(), "0");
}

}  // namespace
}  // namespace kivo::test
