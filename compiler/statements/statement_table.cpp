#include "compiler/statements/statement_table.h"

#include <unordered_map>

#include "compiler/statements/statements.h"

namespace kivo {

StatementCompiler find_statement_compiler(std::string_view word) {
    static const std::unordered_map<std::string_view, StatementCompiler> table{
        {"DEC", compile_dec}, {"DECREMENT", compile_dec}, {"BUSOUT", compile_busout}, {"BUSIN", compile_busin},
        {"BRANCH", compile_branch}, {"BRANCHL", compile_branchl}, {"CDATA", compile_cdata},
        {"CLS", compile_cls}, {"CURSOR", compile_cursor}, {"CLEAR", compile_low}, {"CALL", compile_call},
        {"CWRITE", compile_cwrite}, {"DATA", compile_data}, {"DTMFOUT", compile_dtmfout},
        {"FREQOUT", compile_freqout}, {"PAUSE", compile_pause}, {"PAUSEUS", compile_pauseus},
        {"DELAYMS", compile_pause}, {"DELAYUS", compile_pauseus}, {"EDATA", compile_edata},
        {"EWRITE", compile_ewrite}, {"FOR", compile_for}, {"GOTO", compile_goto}, {"GOSUB", compile_gosub},
        {"HIGH", compile_high}, {"INPUT", compile_input}, {"INC", compile_inc}, {"INCREMENT", compile_inc},
        {"IF", compile_if}, {"LOW", compile_low}, {"OUTPUT", compile_output}, {"PRINT", compile_print},
        {"HPWM", compile_hpwm}, {"PWM", compile_pwm}, {"PULSOUT", compile_pulsout}, {"POKE", compile_poke},
        {"READ", compile_read}, {"RESTORE", compile_restore}, {"REM", compile_rem}, {"RSOUT", compile_rsout},
        {"RSIN", compile_rsin}, {"SERVO", compile_servo}, {"SLEEP", compile_sleep}, {"SNOOZE", compile_snooze},
        {"SOUND", compile_sound}, {"SET", compile_high}, {"SHIN", compile_shin}, {"SHOUT", compile_shout},
        {"STR", compile_str}, {"SWAP", compile_swap}, {"SERIN", compile_serin}, {"SEROUT", compile_serout},
        {"TOGGLE", compile_toggle}, {"WHILE", compile_while}, {"REPEAT", compile_repeat}
    };
    const auto row = table.find(word);
    return row == table.end() ? nullptr : row->second;
}

}  // namespace kivo
