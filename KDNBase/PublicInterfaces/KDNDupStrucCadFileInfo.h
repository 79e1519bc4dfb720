#ifndef KDNDupStrucCadFileInfo_h
#define KDNDupStrucCadFileInfo_h
// One CAD file of a structure being duplicated: whether its part and its
// drawing are duplicated, the product it stands for (none for a record of a
// related drawing, which has its drawing document instead), the PDM node
// created or chosen for it and the XML of the create dialog filled for its
// drawing. A value holding handles: copies share the objects.
//
// Two records are equal when they refer to the same product; when neither
// has a product (records of related drawings), when they refer to the same
// drawing document. Choices, PDM nodes and dialog texts are not compared.

#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"

class KDNDupStrucCadFileInfo {
 public:
  // The two choices; handles null, dialog text empty.
  KDNDupStrucCadFileInfo(CATBoolean bIncludePart, CATBoolean bIncludeDrawing);
  KDNDupStrucCadFileInfo(const KDNDupStrucCadFileInfo& iOther);
  KDNDupStrucCadFileInfo& operator=(const KDNDupStrucCadFileInfo& iOther);
  ~KDNDupStrucCadFileInfo();

  CATIProduct_var GetPsnNode() const;
  CATIEditor_var GetDrwDoc() const;
  KDNIPdmNode_var GetPdmNode() const;
  CATUnicodeString GetDrwCreDialogXmlString() const;
  CATBoolean IncludePart() const;
  CATBoolean IncludeDrawing() const;

  void SetPsnNode(const CATIProduct_var& spIProduct);
  void SetDrwDoc(const CATIEditor_var& spIEditorOnDrwDoc);
  void SetPdmNode(const KDNIPdmNode_var& spIPdmNode);
  void SetDrwCreDialogXmlString(const CATUnicodeString& usDrwCreDialogXmlString);

  int operator==(const KDNDupStrucCadFileInfo& iOther) const;
  int operator!=(const KDNDupStrucCadFileInfo& iOther) const;

  // "'<product>'/'<PDM node>' -> part:<TRUE|FALSE>, drawing:<TRUE|FALSE>"
  // with the node labels of the trace texts.
  CATUnicodeString ToString() const;

 private:
  CATBoolean m_bIncludePart;
  CATBoolean m_bIncludeDrawing;
  CATIProduct_var m_spIProduct;
  CATIEditor_var m_spIEditorOnDrwDoc;
  KDNIPdmNode_var m_spIPdmNode;
  CATUnicodeString m_usDrwCreDialogXmlString;
};

#endif
