#ifndef CATAttrKind_h
#define CATAttrKind_h
// Kinds of the attributes of feature objects.

enum CATAttrKind {
  tk_double = 7,
  tk_boolean = 8,
  tk_octet = 10,
  tk_string = 18,
  tk_specobject = 23,
  tk_external = 24,
  tk_list = 25,
  tk_component = 26,
  tk_integer = 28
};

#endif
