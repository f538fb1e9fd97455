// faculty: a teaching example of object types with inheritance and virtual
// methods. A university owns a chain of faculties, each faculty owns a part;
// the program shows the name of the second faculty and waits for a key.
#pragma once

#include <memory>
#include <string>

#include "platform/settings.h"

namespace faculty {

class TFaculty;
class TFacultyPart;

class TUniversity {
 public:
  TUniversity() = default;
  virtual ~TUniversity();
  // Builds the university with its chain of faculties.
  void Init();

  // Five virtual methods with empty bodies; each descendant has its own.
  virtual void Show() {}
  virtual void Hide() {}
  virtual void Load() {}
  virtual void Store() {}
  virtual void Done() {}

  std::string name;  // up to 255 characters
  std::unique_ptr<TFaculty> faculties;
};

class TFaculty : public TUniversity {
 public:
  // Builds the whole chain starting at this faculty.
  void Init();

  void Show() override {}
  void Hide() override {}
  void Load() override {}
  void Store() override {}
  void Done() override {}

  std::string facultyName;  // up to 255 characters
  std::unique_ptr<TFacultyPart> part;
  std::unique_ptr<TFaculty> next;
};

class TFacultyPart : public TFaculty {
 public:
  void Init() {}

  void Show() override {}
  void Hide() override {}
  void Load() override {}
  void Store() override {}
  void Done() override {}

  std::string text;                // up to 255 characters, never set
  TFaculty* first = nullptr;       // never set
  TFacultyPart* second = nullptr;  // never set
};

// The faculty names in chain order.
inline constexpr const char* kFacultyNames[] = {"Fizmat", "Pedfak", "Istfak", "Lawfak",
                                                "Fizfak", "Estfak", "Ukrfak", "Infak",
                                                "Hudfak", "Ipfak",  "Rprfak"};

// The first faculty of the chain of the running program.
extern TFaculty* facultyFirst;

int facultyMain(const orv::Settings& settings);

}  // namespace faculty
