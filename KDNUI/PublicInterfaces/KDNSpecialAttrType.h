#ifndef KDNSpecialAttrType_h
#define KDNSpecialAttrType_h
// The kinds of form fields that play a role for the program whatever their
// names in a schema (KDNFormAttrListCont::GetSpecialDialogElements): the
// schema attribute is marked as part number, file name, automatically named
// or derived, or the field carries a program-information tag.

typedef int KDNSpecialAttrType;

const KDNSpecialAttrType KDN_SPECIALATTR_PARTNUMBER = 1;
const KDNSpecialAttrType KDN_SPECIALATTR_FILENAME = 2;
const KDNSpecialAttrType KDN_SPECIALATTR_AUTONAME = 3;
const KDNSpecialAttrType KDN_SPECIALATTR_DERIVED = 4;
const KDNSpecialAttrType KDN_SPECIALATTR_ATTRINFO = 5;

#endif
