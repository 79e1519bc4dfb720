#ifndef KDNModWksRules_h
#define KDNModWksRules_h
// The availability rules of the part and drawing workbench's headers: the
// method action, logged in, a current window whose document is of the
// rule's types, the rule's PDM check, nothing running; any error inside makes
// the header unavailable (its message written while tracing is on, level
// other than 2).
//
//   Properties           product, part, drawing
//   CheckIn, CheckOut    part, drawing (a part edited in the context of a
//                        product counts as a part): the file object, else
//                        the part object, enables and allows the action
//   Duplicate            product, part, drawing known to PDM
//   CheckCadLinks        part, drawing (in context as above)
//   OpenRelatedDrawings  part (in context as above)
//   OpenInAras           product, part, drawing known to PDM whose file
//                        object enables "OpenInAras"
//   SetPdmType           product, part, drawing without a PDM file object

class KDNCmdHdr;

namespace KDNModWksRules {

enum class Rule { Properties, CheckIn, CheckOut, Duplicate, CheckCadLinks, OpenRelatedDrawings, OpenInAras, SetPdmType };

void Apply(KDNCmdHdr& ioHeader, const char* iMethod, Rule iRule);

}  // namespace KDNModWksRules

#endif
