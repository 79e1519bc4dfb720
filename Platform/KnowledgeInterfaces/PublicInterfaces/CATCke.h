#ifndef CATCke_h
#define CATCke_h
// The knowledge framework's boolean values.

class CATCke {
 public:
  enum Boolean { False = 0, True = 1 };
};

#endif
