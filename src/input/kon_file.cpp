#include "input/kon_file.h"

#include "base/cp1250.h"
#include "base/file_io.h"
#include "input/ini_text.h"

namespace tramvel {

void ApplyKonContent(std::string_view cp1250, TFieldTexts& fields) {
    const TIniText ini(cp1250);
    for (int i = 0; i < FieldCount; ++i)
        if (const std::optional<std::string> value = ini.ReadString(KonSection, InputFields[i].Key))
            fields.Texts[i] = Cp1250ToUtf8(*value);
    fields.Beton = ConcreteClassIndex(ini.ReadInteger(KonSection, BetonKey, fields.Beton));
    fields.HMin = ini.ReadBool(KonSection, HMinKey, fields.HMin);
}

std::optional<std::string> BuildKonContent(const TFieldTexts& fields, std::string_view existingCp1250,
                                           std::string& content) {
    TIniText ini(existingCp1250);
    for (int i = 0; i < FieldCount; ++i) {
        const std::string& text = fields.Texts[i];
        const std::string field = "Tekst u polju \"" + std::string(InputFields[i].Caption) + "\"";
        if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return field + " sadrži prijelom retka ili znak NUL, koji se ne mogu zapisati u datoteku.";
        const std::optional<std::string> bytes = Utf8ToCp1250(text);
        if (!bytes) return field + " sadrži znak koji se ne može zapisati u datoteku (kodna stranica 1250).";
        ini.WriteString(KonSection, InputFields[i].Key, *bytes);
    }
    ini.WriteInteger(KonSection, BetonKey, fields.Beton);
    ini.WriteBool(KonSection, HMinKey, fields.HMin);
    content = ini.Content();
    return std::nullopt;
}

std::optional<std::string> LoadKonFile(const std::string& path, TFieldTexts& fields, TMissingKon missing) {
    std::string bytes;
    const TReadStatus status = ReadFileLimited(path, MaxKonFileSize, bytes);
    if (status == TReadStatus::Missing && missing == TMissingKon::KeepFields) return std::nullopt;
    if (status != TReadStatus::Ok) return ReadStatusMessage(status, path, MaxKonFileSize);
    ApplyKonContent(bytes, fields);
    return std::nullopt;
}

std::optional<std::string> SaveKonFile(const std::string& path, const TFieldTexts& fields) {
    std::string existing;
    const TReadStatus status = ReadFileLimited(path, MaxKonFileSize, existing);
    // The other lines of an existing file must survive, so a file that cannot be read (or a
    // folder or device under that name) is not replaced.
    if (status == TReadStatus::TooBig) return ReadStatusMessage(status, path, MaxKonFileSize);
    if (status == TReadStatus::Unreadable) return "Datoteka se ne može zapisati: " + path;
    std::string content;
    if (std::optional<std::string> error = BuildKonContent(fields, existing, content)) return error;
    return WriteFileAtomically(path, content);
}

} // namespace tramvel
