// Moves between operand kinds (W, constant, byte, word, bit) and the return
// macros of user macros used as functions. One line per output statement.
#include <initializer_list>
#include <string>

#include "compiler/library/library_sections.h"

namespace kivo {

namespace {

// Only fixed text can go through here: the body is a list of string literals, so a macro whose
// lines depend on a parameter writes its own lines.
void write_macro(LibraryRun& run, const std::string& head, std::initializer_list<const char*> body) {
    run.line(head);
    for (const char* l : body) run.line(l);
    run.line("\tendm");
}

// Same bank: copy the bit in place; different banks: through the DC flag.
void write_bit_bit(LibraryRun& run) {
    // The mask 65408 drops the low seven address bits, so 32 and 127 count as one bank (0) while
    // 160 gives 128, another. The plain bsf and bcf after each test rely on the bank already
    // selected and must stay single instructions, since a skip passes over just one. Across banks
    // DC carries the bit over the bank change, and W is not used.
    write_macro(run, "bit_bit macro varin,bitin,varout,bitout",
                {"\tif((varin&65408)==(varout&65408))", "\ts@b varout", "\tbtf@sc varin,bitin", "\tbsf varout,bitout",
                 "\tbtf@ss varin,bitin", "\tbcf varout,bitout", "\telse", "\tclrdc", "\tbtf@sc varin,bitin", "\tsetdc",
                 "\ts@b varout", "\tskpndc", "\tbsf varout,bitout", "\tskpdc", "\tbcf varout,bitout", "\tendif"});
}

// Bit 0 of a byte (or a word's low byte) into a bit; across banks through the carry.
void write_low_bit_to_bit(LibraryRun& run, const std::string& kind, const std::string& src) {
    const std::string same = "\tif((" + src + "&65408)==(varout&65408))";
    const std::string test_set = "\tbtf@sc " + src + ",0";
    const std::string test_clear = "\tbtf@ss " + src + ",0";
    // The rotate puts bit 0 into carry and its result into W, so the source stays intact but W is
    // lost: a source of 5 leaves carry set. The bank selection that follows must not disturb
    // carry.
    const std::string rotate = "\trrf@w " + src;
    run.line(kind + "_bit macro " + src + ",varout,bitout");
    for (const std::string& l : {same, test_set, std::string("\tbsf varout,bitout"), test_clear,
                                 std::string("\tbcf varout,bitout"), std::string("\telse"), rotate,
                                 std::string("\ts@b varout"), std::string("\tskpnc"), std::string("\tbsf varout,bitout"),
                                 std::string("\tskpc"), std::string("\tbcf varout,bitout"), std::string("\tendif")})
        run.line(l);
    run.line("\tendm");
}

}  // namespace

void write_conversion_macros(LibraryRun& run) {
    write_macro(run, "wreg_byte macro byteout", {"\tmov@wf byteout"});
    // The bank is selected before andlw because the skips test the Z flag it sets; bcf and bsf
    // leave Z alone, so exactly one of them runs. W = 6 gives 0 and clears the bit.
    write_macro(run, "wreg_bit macro varout,bitout",
                {"\ts@b varout", "\tandlw 1", "\tskpnz", "\tbcf varout,bitout", "\tskpz", "\tbsf varout,bitout"});
    write_macro(run, "wreg_word macro wordout", {"\tmov@wf wordout", "\tclr@f wordout+1"});
    write_macro(run, "byte_wreg macro bytein", {"\tmov@fw bytein"});
    write_macro(run, "num_wreg macro numin", {"\tmovlw low numin"});
    // The assembler decides the branch from the constant, so only one form is emitted. A zero low
    // byte needs no load of W: 256 clears byteout, 300 stores 44.
    write_macro(run, "num_byte macro numin,byteout",
                {"\tif(low numin==0)", "\tclr@f byteout", "\telse", "\tmovlw low numin", "\tmov@wf byteout", "\tendif"});
    write_macro(run, "num_bit macro numin,varout,bitout",
                {"\tif((numin&1)==1)", "\tbs@f varout,bitout", "\telse", "\tbc@f varout,bitout", "\tendif"});
    // Each byte is decided separately: 256 clears the low byte and loads 1 for the high one.
    write_macro(run, "num_word macro numin,wordout",
                {"\tif(low numin==0)", "\tclr@f wordout", "\telse", "\tmovlw low numin", "\tmov@wf wordout", "\tendif",
                 "\tif(high numin==0)", "\tclr@f wordout+1", "\telse", "\tmovlw high numin", "\tmov@wf wordout+1",
                 "\tendif"});
    // W is cleared before the test, so the skipped movlw leaves 0; the bank selection inside
    // btf@sc has to preserve W.
    write_macro(run, "bit_wreg macro varin,bitin", {"\tclrw", "\tbtf@sc varin,bitin", "\tmovlw 1"});
    write_macro(run, "bit_byte macro varin,bitin,byteout",
                {"\tclrw", "\tbtf@sc varin,bitin", "\tmovlw 1", "\tmov@wf byteout"});
    write_bit_bit(run);
    write_macro(run, "bit_word macro varin,bitin,wordout",
                {"\tclrw", "\tbtf@sc varin,bitin", "\tmovlw 1", "\tmov@wf wordout", "\tclr@f wordout+1"});
    write_macro(run, "word_wreg macro wordin", {"\tmov@fw wordin"});
    write_macro(run, "word_byte macro wordin,byteout", {"\tmov@fw wordin", "\tmov@wf byteout"});
    write_low_bit_to_bit(run, "word", "wordin");
    // High byte first, so W ends up holding the low byte.
    write_macro(run, "word_word macro wordin,wordout",
                {"\tmov@fw wordin+1", "\tmov@wf wordout+1", "\tmov@fw wordin", "\tmov@wf wordout"});
    write_macro(run, "byte_byte macro bytein,byteout", {"\tmov@fw bytein", "\tmov@wf byteout"});
    write_macro(run, "byte_word macro bytein,wordout", {"\tmov@fw bytein", "\tmov@wf wordout", "\tclr@f wordout+1"});
    write_low_bit_to_bit(run, "byte", "bytein");
}

namespace {

// The conditions are evaluated where the macro is expanded: without return_var it emits nothing,
// and a return_type other than 0, 1 or 2 emits nothing either.
void write_return_macro(LibraryRun& run, const std::string& head, const std::string& to_byte,
                        const std::string& to_word, const std::string& to_bit) {
    run.line(head);
    run.line("\tifdef return_var");
    run.line("\tif(return_type==0)");
    run.line(to_byte);
    run.line("\tendif");
    run.line("\tif(return_type==1)");
    run.line(to_word);
    run.line("\tendif");
    run.line("\tif(return_type==2)");
    run.line(to_bit);
    run.line("\tendif");
    run.line("\tendif");
    run.line("\tendm");
}

}  // namespace

void write_return_macros(LibraryRun& run) {
    // The value must still be in W at this point, as no operand is passed.
    write_return_macro(run, "return_wreg macro", "\twreg_byte return_var", "\twreg_word return_var",
                       "\twreg_bit return_var,return_bitnum");
    write_return_macro(run, "return_byte macro bytein", "\tbyte_byte bytein,return_var",
                       "\tbyte_word bytein,return_var", "\tbyte_bit bytein,return_var,return_bitnum");
    // A narrower result loses the rest: 513 returns 1 as a byte, and its bit 0 as a bit.
    write_return_macro(run, "return_word macro wordin", "\tword_byte wordin,return_var",
                       "\tword_word wordin,return_var", "\tword_bit wordin,return_var,return_bitnum");
    write_return_macro(run, "return_bit macro varin,bitin", "\tbit_byte varin,bitin,return_var",
                       "\tbit_word varin,bitin,return_var", "\tbit_bit varin,bitin,return_var,return_bitnum");
}

}  // namespace kivo
