#include "input/kon_file.h"

#include "base/cp1250.h"
#include "base/file_io.h"
#include "base/utf8.h"
#include "input/ini_text.h"
#include "input/project_data.h"

namespace tramvel {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsInputKey(std::string_view key) {
    if (EqualsIgnoringCase(key, BetonKey) || EqualsIgnoringCase(key, HMinKey) ||
        EqualsIgnoringCase(key, CvorKey))
        return true;
    for (const TFieldDef& field : InputFields)
        if (EqualsIgnoringCase(key, field.Key)) return true;
    return false;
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
    const TIniText ini(WithoutBom(bytes));
    for (int i = 0; i < FieldCount; ++i)
        if (const std::optional<std::string> value = ini.ReadString(KonSection, InputFields[i].Key))
            fields.Texts[i] = info.Encoding == TKonEncoding::Cp1250 ? Cp1250ToUtf8(*value) : *value;
    fields.Beton = ConcreteClassIndex(ini.ReadInteger(KonSection, BetonKey, fields.Beton));
    fields.HMin = ini.ReadBool(KonSection, HMinKey, fields.HMin);
    // Absent in older files: the node on the column face.
    fields.CvorUStupu = ini.ReadInteger(KonSection, CvorKey, 0) == 1 ? 1 : 0;
    for (std::string& key : ini.KeyNames(KonSection))
        if (!IsInputKey(key)) {
            info.UnknownKeys.push_back(info.Encoding == TKonEncoding::Cp1250 ? Cp1250ToUtf8(key) : key);
        }
    ReadProjectSection(ini, info.Encoding != TKonEncoding::Cp1250, fields.Project, info.UnknownKeys);
    return info;
}

std::optional<std::string> BuildKonContent(const TFieldTexts& fields, std::string_view existing,
                                           std::string& content, TKonEncoding newFileEncoding) {
    const TKonEncoding encoding = existing.empty() ? newFileEncoding : DetectKonEncoding(existing);
    TIniText ini(WithoutBom(existing));
    for (int i = 0; i < FieldCount; ++i) {
        const std::string& text = fields.Texts[i];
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
    TKonInfo found = ApplyKonContent(bytes, fields);
    if (info) *info = std::move(found);
    return std::nullopt;
}

std::optional<std::string> SaveKonFile(const std::string& path, const TFieldTexts& fields,
                                       TKonEncoding newFileEncoding) {
    std::string existing;
    const TReadStatus status = ReadFileLimited(path, MaxKonFileSize, existing);
    // The other lines of an existing file must survive, so a file that cannot be read (or a
    // folder or device under that name) is not replaced.
    if (status == TReadStatus::TooBig) return ReadStatusMessage(status, path, MaxKonFileSize);
    if (status == TReadStatus::Unreadable) return "Datoteka se ne može zapisati: " + path;
    if (!IsTextContent(existing)) return NotTextFileMessage(path);
    std::string content;
    if (std::optional<std::string> error = BuildKonContent(fields, existing, content, newFileEncoding))
        return error;
    return WriteFileAtomically(path, content);
}

} // namespace tramvel
