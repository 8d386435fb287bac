#include "support/harness.hpp"

#include <unistd.h>

#include <cstdlib>

#include "runtime/cp437.hpp"

namespace korva::testing {

TempFolder::TempFolder() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "korvatex-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path = made;
    std::filesystem::current_path(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path, ec);
}

std::string settings_file(const std::string& monitor_mode) {
    return "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\n" + monitor_mode + "\r\n";
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Harness::Harness(const std::string& monitor_mode, bool with_settings) {
    if (with_settings) write_file("mecgraph.ser", settings_file(monitor_mode));
    install_timeout_retry(st);
}

Harness::Stop Harness::run(Place first) {
    try {
        run_program(st, first);
        return Stop::ended;
    } catch (const ScriptEnd&) {
        return Stop::script_end;
    } catch (const FatalError& f) {
        fatal = f.error;
        return Stop::fatal;
    } catch (const HandedOver& h) {
        handed_over = h;
        return Stop::handed_over;
    }
}

::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view text, int fg, int bg) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Cell& c = screen.at(row, col + static_cast<int>(i));
        if (c.ch != static_cast<unsigned char>(text[i]) || c.fg != fg || c.bg != bg)
            return ::testing::AssertionFailure()
                   << "row " << row << " col " << col + static_cast<int>(i) << ": got char " << int(c.ch) << " "
                   << int(c.fg) << " on " << int(c.bg) << ", want char " << int(static_cast<unsigned char>(text[i]))
                   << " " << fg << " on " << bg << " (row: \"" << cp437_to_utf8(row_text(screen, row)) << "\")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace korva::testing
