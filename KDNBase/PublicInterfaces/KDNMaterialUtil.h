#ifndef KDNMaterialUtil_h
#define KDNMaterialUtil_h
// The materials a CATIA part uses, and their request fragment, which an update
// of PDM file data sends when the session names a server method for saving
// used materials.

#include "IUnknown.h"

class CATIProduct_var;
class CATListValKDNMaterial;
class CATUnicodeString;
class KDNIPdmObjNode_var;

class KDNMaterialUtil {
 public:
  // The materials of the part that the reference product defines, read from
  // its document: the list is emptied, then gets the part's own material,
  // else the composite materials of its composites parameters features, else
  // the materials applied to its bodies (a document that is no Part has
  // none; a product without a document in the session fails). A
  // null product fails with "NoInterfaceERR_1002" for "spIProductOnPsnNode",
  // a null list with the assertion "pMaterialList != NULL".
  static HRESULT GetMaterials(const CATIProduct_var& spIProductOnPsnNode, CATListValKDNMaterial* pMaterialList);
  // Sets the output to "<materials>", the node's own XML when a node is given
  // (KDNIPdmObjNode::ToXml with empty texts and every option off; its outcome
  // is not checked), one "material" element per record in list order, and
  // "</materials>". A null output fails with the assertion
  // "pusMaterialListXmlString != NULL"; a record that cannot be written fails
  // and leaves what was written.
  static HRESULT ToXml(const CATListValKDNMaterial& MaterialList, CATUnicodeString* pusMaterialListXmlString,
                       const KDNIPdmObjNode_var& spIPdmObjNodeOnPart);
};

#endif
