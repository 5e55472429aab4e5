// Stand-in for the statement compiler, which will define ProcessBlock and
// FixupLabels in its own files and delete this one. Until then a block may
// hold no statements: a body other than "begin end" is refused with an
// internal error, so a script with statements fails with a message instead
// of compiling wrongly.
#include "script/compiler/compiler.h"
#include "script/compiler/procedure_declarations.h"

bool TPSPascalCompiler::ProcessBlock(TPSBlockInfo& block) {
    Parser.NextToken();  // `begin`
    if (Parser.TokenId != CSTII_end) {
        MakeError(ecInternalError, "statements are not supported yet");
        return false;
    }
    WriteLineInfo(block);
    Parser.NextToken();
    if (block.BlockKind == tMainBegin) {
        if (Parser.TokenId != CSTI_Period) {
            MakeError(ecPeriodExpected);
            return false;
        }
        return true;
    }
    if (Parser.TokenId != CSTI_SemiColon) {
        MakeError(ecSemicolonExpected);
        return false;
    }
    Parser.NextToken();
    return true;
}

bool TPSPascalCompiler::FixupLabels(TPSInternalProcedure& proc) {
    for (uint32_t i = 0; i < proc.LabelList.StringCount(); ++i) {
        const std::string entry = proc.LabelList.StringAt(i);
        if (LabelEntryPosition(entry) == UnplacedLabelPosition) {
            MakeError(ecUnSetLabel, LabelEntryName(entry));
            return false;
        }
    }
    return true;
}
