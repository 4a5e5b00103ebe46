// Opens IFC files with IfcPlusPlus (Debian's libifcplusplus), a third IFC reader independent of
// the writer under test, of web-ifc and of IFC-Lite, and prints one JSON line per file: for
// every product it makes a mesh of, the mesh vertices in the file's own units (mm) and axes,
// and for every element the names of the materials associated with it, directly or through
// its type. Usage: tramvel_ifcpp_reader FILE.ifc...
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <ifcpp/IFC4/include/IfcGloballyUniqueId.h>
#include <ifcpp/IFC4/include/IfcLabel.h>
#include <ifcpp/IFC4/include/IfcMaterial.h>
#include <ifcpp/IFC4/include/IfcObject.h>
#include <ifcpp/IFC4/include/IfcRelAssociatesMaterial.h>
#include <ifcpp/IFC4/include/IfcRelDefinesByType.h>
#include <ifcpp/IFC4/include/IfcTypeObject.h>
#include <ifcpp/geometry/Carve/GeometryConverter.h>
#include <ifcpp/model/BuildingModel.h>
#include <ifcpp/reader/ReaderSTEP.h>
#include <nlohmann/json.hpp>

namespace {

std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

// The materials associated with an object definition (an element or its type).
void AddMaterials(const std::vector<weak_ptr<IfcRelAssociates>>& associations, nlohmann::json& names) {
    for (const auto& weak : associations) {
        const auto rel = dynamic_pointer_cast<IfcRelAssociatesMaterial>(weak.lock());
        if (!rel) continue;
        const auto material = dynamic_pointer_cast<IfcMaterial>(rel->m_RelatingMaterial);
        if (material && material->m_Name) names.push_back(Narrow(material->m_Name->m_value));
    }
}

nlohmann::json ReadFile(const std::string& file) {
    shared_ptr<BuildingModel> model(new BuildingModel());
    shared_ptr<ReaderSTEP> reader(new ReaderSTEP());
    reader->loadModelFromFile(std::wstring(file.begin(), file.end()), model);
    const double toFile = 1 / model->getUnitConverter()->getLengthInMeterFactor();

    nlohmann::json result = {{"products", nlohmann::json::array()}, {"materials", nlohmann::json::object()}};
    for (const auto& [id, entity] : model->getMapIfcEntities()) {
        const auto object = dynamic_pointer_cast<IfcObject>(entity);
        if (!object) continue;
        nlohmann::json names = nlohmann::json::array();
        AddMaterials(object->m_HasAssociations_inverse, names);
        for (const auto& weak : object->m_IsTypedBy_inverse)
            if (const auto rel = weak.lock(); rel && rel->m_RelatingType)
                AddMaterials(rel->m_RelatingType->m_HasAssociations_inverse, names);
        if (!names.empty()) result["materials"][std::to_string(id)] = names;
    }

    shared_ptr<GeometryConverter> converter(new GeometryConverter(model));
    converter->convertGeometry();
    for (const auto& [id, shape] : converter->getShapeInputData()) {
        // The meshes in metres, in the product's placement.
        const carve::math::Matrix placement = shape->getTransform();
        nlohmann::json points = nlohmann::json::array();
        for (const auto& representation : shape->m_vec_representations)
            for (const auto& item : representation->m_vec_item_data)
                for (const auto* sets : {&item->m_meshsets, &item->m_meshsets_open})
                    for (const auto& meshset : *sets)
                        for (const auto& vertex : meshset->vertex_storage) {
                            const carve::geom::vector<3> p = placement * vertex.v;
                            points.push_back({std::round(p.x * toFile * 1000) / 1000,
                                              std::round(p.y * toFile * 1000) / 1000,
                                              std::round(p.z * toFile * 1000) / 1000});
                        }
        if (!points.empty()) result["products"].push_back({{"id", id}, {"points", points}});
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tramvel_ifcpp_reader FILE.ifc...\n";
        return 2;
    }
    // The reader reports its own troubles on the console: standard output holds the JSON alone.
    std::streambuf* out = std::cout.rdbuf(std::cerr.rdbuf());
    std::vector<nlohmann::json> results;
    for (int i = 1; i < argc; ++i) results.push_back(ReadFile(argv[i]));
    std::cout.rdbuf(out);
    for (const auto& r : results) std::cout << r.dump() << '\n';
    return 0;
}
