// Build tool: writes the snapshots of the program's fixed declarations
// (script/compiler/fixed_declarations.h) as a C++ source file, which the
// build compiles into quillmark. The program's first compile then reads
// the declarations of the standard library, the script libraries and the
// script API from there instead of from their texts.
//
// The snapshots come from the program's own script engines: each compiles
// an empty script once, which declares their groups from the texts and
// keeps the snapshots; a second compile reads them back and must give the
// same byte code, or the tool fails the build.
//
//     make_ready_declarations OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <string>

#include "app/host_script_runner.h"
#include "script/compiler/compiler.h"

namespace {

// The bytes as a string literal of lines of at most about 100 characters.
void WriteLiteral(std::ostream& out, std::string_view bytes) {
    std::string line = "    \"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            line.push_back(char(c));
        } else {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            line += octal;
        }
        if (line.size() >= 100) {
            out << line << "\"\n";
            line = "    \"";
        }
    }
    out << line << "\"";
}

// Compiles an empty script twice: from the texts, then from the snapshots
// the first compile made. False when either fails or the images differ.
bool CompileTwice(ScriptRunnerKind kind) {
    HostScriptRunner runner(kind);
    runner.SetScriptText("begin\nend.\n");
    TPSScript& host = runner.Host();
    std::string images[2];
    uint32_t fromTexts[2];
    for (int i = 0; i < 2; ++i) {
        if (!host.CompileScript() || !host.Compiler().GetByteCode(images[i])) return false;
        fromTexts[i] = host.Compiler().FixedGroupsDeclaredFromTexts();
    }
    return images[0] == images[1] && fromTexts[0] > 0 && fromTexts[1] == fromTexts[0];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ready_declarations OUTPUT.cpp\n");
        return 2;
    }
    for (ScriptRunnerKind kind : {ScriptRunnerKind::MainWindow, ScriptRunnerKind::PlainCompile}) {
        if (!CompileTwice(kind)) {
            std::fprintf(stderr, "make_ready_declarations: a compile from the snapshots differs from the texts'\n");
            return 1;
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by make_ready_declarations from the program's own declarations.\n"
           "#include \"app/ready_declarations.h\"\n\n"
           "namespace {\n\n";
    const std::vector<TPSMadeDeclarations> made = MadeDeclarations();
    for (size_t i = 0; i < made.size(); ++i) {
        out << "constexpr char Groups" << i << "[] =\n";
        WriteLiteral(out, made[i].Groups);
        out << ";\nconstexpr char Bytes" << i << "[] =\n";
        WriteLiteral(out, made[i].Bytes);
        out << ";\n\n";
    }
    out << "constexpr TPSReadyDeclarations Rows[] = {\n";
    for (size_t i = 0; i < made.size(); ++i) {
        out << "    {{Groups" << i << ", sizeof Groups" << i << " - 1}, {Bytes" << i << ", sizeof Bytes" << i
            << " - 1}},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "std::span<const TPSReadyDeclarations> ReadyDeclarations() { return Rows; }\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_ready_declarations: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
