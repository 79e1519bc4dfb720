#ifndef KDNHostCreateTestSupport_h
#define KDNHostCreateTestSupport_h
// The schema pieces of the create command's roads on the demo store: the
// "Create" form of the plain item class "Document", and the part class
// "Bracket" made as its CATPart from a template (the CATPart's "Create" form
// names the file and the template).

#include <string>
#include <vector>

namespace kdn_host_test {

// The "Create" form of "Document", in place of the demo site's: a required
// number and a name (iNameAttributes added to the name's field).
inline std::string DocumentCreateElements(const std::string& iNameAttributes = "") {
  return "<form name=\"Create\">"
         "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>"
         "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"" +
         (iNameAttributes.empty() ? std::string() : " " + iNameAttributes) + "/></form>";
}

// The schema elements of "Bracket", a part class made with its CATPart
// from the templates of iLoadFrom (a folder, or "PDM"); no update follows;
// iSettings are named settings of the schema.
inline std::string BracketTemplateSchema(const std::string& iLoadFrom,
                                         const std::vector<std::pair<std::string, std::string>>& iSettings) {
  std::string Settings = "<settings><setting name=\"CreatePartsWithCadFile\" value=\"true\"/>";
  for (const auto& Setting : iSettings)
    Settings += "<setting name=\"" + Setting.first + "\" value=\"" + Setting.second + "\"/>";
  return "<attribute name=\"cad_file\" displayName=\"File name\" isFileName=\"true\"/>"
         "<attribute name=\"cad_template\" displayName=\"Template\"/>"
         "<partClasses baseClassName=\"Bracket\">"
         "<partClassName name=\"Bracket\" canHaveSubParts=\"false\"/></partClasses>"
         "<templateFiles loadFrom=\"" +
         iLoadFrom + "\"/><startUpdateAfterCreateNewCatiaFile value=\"false\"/>" + Settings + "</settings>";
}

// The CATPart class's "Create" form: the file name (its part number;
// required unless bFileNameOptional) and the template.
inline std::string CadPartTemplateForm(bool bFileNameOptional = false) {
  return std::string("<form name=\"Create\">"
                     "<formAttribute name=\"cad_file\" widgetType=\"SingleLineEditor\" mode=\"update\"") +
         (bFileNameOptional ? "/>" : " required=\"true\"/>") +
         "<formAttribute name=\"cad_template\" widgetType=\"SingleLineEditor\" mode=\"update\" "
         "kdnAttrInfo=\"CatPrtTemplateListAttr\" allowedLength=\"64\"/></form>";
}

}  // namespace kdn_host_test

#endif
