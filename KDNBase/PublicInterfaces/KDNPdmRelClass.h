#ifndef KDNPdmRelClass_h
#define KDNPdmRelClass_h
// The relation kinds of the program; the session settings name the PDM
// relation class of each (KDNPdmSessionUtil::GetPdmRelationType).

enum KDNPdmRelClass : int {
  KDN_PDM_REL_CLASS_INVALID = 0,
  KDN_PDM_REL_CLASS_DOC_STRUCT = 1,         // structure relation between CAD documents
  KDN_PDM_REL_CLASS_DOC_TO_DRW = 2,         // document to drawing
  KDN_PDM_REL_CLASS_MODEL_LINK = 3,         // model links
  KDN_PDM_REL_CLASS_DRW_TO_2D_FILE = 4,     // drawing to 2D file
  KDN_PDM_REL_CLASS_BOM_PART_STRUCT = 5,    // part structure (BOM)
  KDN_PDM_REL_CLASS_PART_TO_FILE = 6,       // part to CAD document
  KDN_PDM_REL_CLASS_PROCESS_PRODUCT = 7,    // CATProcess to product
  KDN_PDM_REL_CLASS_PROCESS_RESOURCES = 8   // CATProcess to resources
};

#endif
