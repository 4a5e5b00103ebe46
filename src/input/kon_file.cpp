#include "input/kon_file.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "base/ascii_case.h"
#include "base/cp1250.h"
#include "base/file_io.h"
#include "base/utf8.h"
#include "input/kon_cases.h"
#include "input/project_data.h"

namespace tramvel {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// A key of [Ulaz]: the project data and the load cases' texts have their own sections.
bool IsInputKey(std::string_view key) {
    return CanonicalInputKey(key).has_value() && !IsCaseTextKey(key) && FindProjectField(key) < 0;
}

// The section where a key of another section belongs, or nothing: a key found in the wrong
// section is not read there (it is reported as such), so a file never designs with a value that
// a reader of that section would not see.
std::optional<std::string_view> HomeSection(std::string_view key) {
    if (IsInputKey(key)) return KonSection;
    if (FindProjectField(key) >= 0) return ProjectSection;
    if (IsCasesSectionKey(key)) return CasesSection;
    return std::nullopt;
}

// The content without a UTF-8 byte-order mark.
std::string_view WithoutBom(std::string_view bytes) {
    if (bytes.starts_with(Utf8Bom)) bytes.remove_prefix(Utf8Bom.size());
    return bytes;
}

bool IsTextContent(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false; // UTF-16
    return bytes.find('\0') == std::string_view::npos;
}

} // namespace

std::string NotTextFileMessage(const std::string& path) {
    return "Datoteka nije tekstualna datoteka: " + path;
}

std::string NotKonFileMessage(const std::string& path) {
    return "Datoteka nije ulazna datoteka konzole (nema odjeljka [Ulaz]): " + path;
}

std::string NoInputKeyMessage(const std::string& path) {
    return "Datoteka nema nijedan poznat ulazni podatak: " + path;
}

TKonEncoding DetectKonEncoding(std::string_view bytes) {
    if (bytes.starts_with(Utf8Bom)) return TKonEncoding::Utf8WithBom;
    bool multiByte = false;
    for (unsigned char c : bytes)
        if (c >= 0x80) multiByte = true;
    return multiByte && IsValidUtf8(bytes) ? TKonEncoding::Utf8 : TKonEncoding::Cp1250;
}

TKonInfo ApplyKonContent(std::string_view bytes, TFieldTexts& fields) {
    TKonInfo info;
    info.Encoding = DetectKonEncoding(bytes);
    const auto utf8 = [&info](const std::string& text) {
        return info.Encoding == TKonEncoding::Cp1250 ? Cp1250ToUtf8(text) : text;
    };
    const TIniText ini(WithoutBom(bytes));
    for (int i = 0; i < FieldCount; ++i)
        if (const std::optional<std::string> value = ini.ReadString(KonSection, InputFields[i].Key))
            fields.Texts[i] = info.Encoding == TKonEncoding::Cp1250 ? Cp1250ToUtf8(*value) : *value;
    fields.Beton = ConcreteClassIndex(ini.ReadInteger(KonSection, BetonKey, fields.Beton));
    fields.HMin = ini.ReadBool(KonSection, HMinKey, fields.HMin);
    // Absent in older files: the node on the column face.
    fields.CvorUStupu = ini.ReadInteger(KonSection, CvorKey, 0) == 1 ? 1 : 0;
    for (std::string& key : ini.KeyNames(KonSection)) {
        if (IsInputKey(key))
            ++info.InputKeys;
        else
            info.UnknownKeys.push_back(utf8(key));
    }
    ReadProjectSection(ini, info.Encoding != TKonEncoding::Cp1250, fields.Project, info.UnknownKeys);
    ReadCasesSection(ini, info.Encoding != TKonEncoding::Cp1250, fields.Naziv1, fields.Cases,
                     info.UnknownKeys, info.CaseKeysBeyondLimit);
    for (const std::string_view section : {KonSection, ProjectSection, CasesSection}) {
        // Each repeated key once, however often it is repeated.
        std::unordered_map<std::string, int> count;
        for (const std::string& key : ini.KeyNames(section))
            if (++count[LowerAscii(key)] == 2)
                info.RepeatedKeys.push_back(std::string(section) + "/" + utf8(key));
    }
    for (TIniText::TSectionSummary& section : ini.SectionSummaries()) {
        // The project's and the load cases' sections are read as well.
        if ((EqualsIgnoringAsciiCase(section.Name, ProjectSection) ||
             EqualsIgnoringAsciiCase(section.Name, CasesSection)) &&
            !section.Repeated)
            continue;
        const bool read = EqualsIgnoringAsciiCase(section.Name, KonSection) && !section.Repeated;
        if (read || (section.KeyCount == 0 && !EqualsIgnoringAsciiCase(section.Name, KonSection))) continue;
        section.Name = utf8(section.Name);
        info.UnreadSections.push_back(std::move(section));
    }
    return info;
}

std::vector<std::string> KonWarnings(const TKonInfo& info) {
    std::vector<std::string> lines;
    for (const std::string& key : info.UnknownKeys) {
        // "Projekt/Autor": a key of [Projekt]; a key without a section prefix is one of [Ulaz].
        std::string_view section = KonSection, name = key;
        for (const std::string_view s : {ProjectSection, CasesSection})
            if (name.size() > s.size() && name.starts_with(s) && name[s.size()] == '/') {
                section = s;
                name.remove_prefix(s.size() + 1);
            }
        const std::optional<std::string_view> home = HomeSection(name);
        if (home && *home != section)
            lines.push_back("Ključ " + std::string(name) + " u odjeljku [" + std::string(section) +
                            "] pripada odjeljku [" + std::string(*home) + "] i ne čita se.");
        else
            lines.push_back("Nepoznat ključ u datoteci: " + key + ".");
    }
    for (const std::string& key : info.RepeatedKeys) {
        const std::size_t slash = key.find('/');
        lines.push_back("Ključ " + key.substr(slash + 1) + " se u odjeljku [" + key.substr(0, slash) +
                        "] ponavlja; vrijedi prvi redak.");
    }
    for (std::string& line : UnreadSectionWarnings(info)) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> UnreadSectionWarnings(const TKonInfo& info) {
    std::vector<std::string> lines;
    for (const TIniText::TSectionSummary& s : info.UnreadSections) {
        const std::string name = "[" + s.Name + "]";
        const std::string line = " (redak " + std::to_string(s.Line) + ")";
        if (s.Line == 0)
            lines.push_back("Ključevi prije odjeljka [Ulaz] se ne čitaju.");
        else if (EqualsIgnoringAsciiCase(s.Name, KonSection))
            lines.push_back("Odjeljak " + name + line + " se ponavlja i ne čita se; vrijedi prvi.");
        else
            lines.push_back("Odjeljak " + name + line + " se ne čita.");
    }
    return lines;
}

std::optional<std::string> BuildKonContent(const TFieldTexts& fields, std::string_view existing,
                                           std::string& content, TKonEncoding newFileEncoding) {
    const TKonEncoding encoding = existing.empty() ? newFileEncoding : DetectKonEncoding(existing);
    TIniText ini(WithoutBom(existing));
    for (int i = 0; i < FieldCount; ++i) {
        const std::string& text = fields.Texts[i];
        // The exposure class, like the node model, only when it is not the default or the file
        // names it already: files written before it stay as they were.
        if (InputFields[i].Key == "RazredIzlozenosti" && text == InputFields[i].Default &&
            !ini.ReadString(KonSection, InputFields[i].Key))
            continue;
        const std::string field = "Tekst u polju \"" + std::string(InputFields[i].Caption) + "\"";
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return field + " sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u datoteku.";
        if (encoding == TKonEncoding::Cp1250) {
            const std::optional<std::string> bytes = Utf8ToCp1250(text);
            if (!bytes)
                return field + " sadrži znak koji se ne može zapisati u datoteku (kodna stranica 1250).";
            ini.WriteString(KonSection, InputFields[i].Key, *bytes);
        } else {
            if (!IsValidUtf8(text)) return field + " nije ispravan tekst (UTF-8).";
            ini.WriteString(KonSection, InputFields[i].Key, text);
        }
    }
    ini.WriteInteger(KonSection, BetonKey, fields.Beton);
    ini.WriteBool(KonSection, HMinKey, fields.HMin);
    // The node model is written when it is not the default or when the file names it already,
    // so files of the face model stay as they were and a file never states a model it is not.
    if (fields.CvorUStupu != 0 || ini.ReadString(KonSection, CvorKey))
        ini.WriteInteger(KonSection, CvorKey, fields.CvorUStupu);
    if (auto error = WriteProjectSection(ini, encoding != TKonEncoding::Cp1250, fields.Project)) return error;
    if (auto error = WriteCasesSection(ini, encoding != TKonEncoding::Cp1250, fields.Naziv1, fields.Cases))
        return error;
    content = encoding == TKonEncoding::Utf8WithBom ? std::string(Utf8Bom) + ini.Content() : ini.Content();
    return std::nullopt;
}

std::optional<std::string> LoadKonFile(const std::string& path, TFieldTexts& fields, TMissingKon missing,
                                       TKonInfo* info) {
    std::string bytes;
    const TReadStatus status = ReadFileLimited(path, MaxKonFileSize, bytes);
    if (status == TReadStatus::Missing && missing == TMissingKon::KeepFields) return std::nullopt;
    if (status != TReadStatus::Ok) return ReadStatusMessage(status, path, MaxKonFileSize);
    if (!IsTextContent(bytes)) return NotTextFileMessage(path);
    if (!TIniText(WithoutBom(bytes)).HasSection(KonSection)) return NotKonFileMessage(path);
    TFieldTexts loaded = fields;
    TKonInfo found = ApplyKonContent(bytes, loaded);
    if (!found.CaseKeysBeyondLimit.empty()) {
        const std::string last = std::to_string(MaxCaseKey);
        return "Najviše je " + last + " slučajeva opterećenja (ključevi Slucaj2 do Slucaj" + last +
               "), a datoteka ima ključ " + found.CaseKeysBeyondLimit.front() + ": " + path;
    }
    if (found.InputKeys == 0) {
        // Keys in the wrong section are named, so that the file can be mended.
        std::string message = NoInputKeyMessage(path);
        for (const std::string& line : KonWarnings(found))
            if (line.starts_with("Ključ ")) message += (message.ends_with('.') ? " " : ". ") + line;
        return message;
    }
    fields = std::move(loaded);
    if (info) *info = std::move(found);
    return std::nullopt;
}

namespace {
// Why an existing input file cannot be read before it is replaced.
std::string UnreadableReason(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (!ec && st.type() != std::filesystem::file_type::regular)
        return "postoji pod tim imenom, a nije obična datoteka";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        (!ec && (st.permissions() & std::filesystem::perms::owner_read) == std::filesystem::perms::none))
        return "nema dozvole za čitanje postojeće datoteke, a njezini ostali retci moraju ostati";
    return "postojeća datoteka ne može se pročitati, a njezini ostali retci moraju ostati";
}
} // namespace

std::optional<std::string> SaveKonFile(const std::string& path, const TFieldTexts& fields,
                                       TKonEncoding newFileEncoding) {
    std::string existing;
    const TReadStatus status = ReadFileLimited(path, MaxKonFileSize, existing);
    // The other lines of an existing file must survive, so a file that cannot be read (or a
    // folder or device under that name) is not replaced.
    if (status == TReadStatus::TooBig) return ReadStatusMessage(status, path, MaxKonFileSize);
    if (status == TReadStatus::Unreadable)
        return "Datoteka se ne može zapisati (" + UnreadableReason(path) + "): " + path;
    if (!IsTextContent(existing)) return NotTextFileMessage(path);
    std::string content;
    if (std::optional<std::string> error = BuildKonContent(fields, existing, content, newFileEncoding))
        return error;
    return WriteFileAtomically(path, content);
}

} // namespace tramvel
