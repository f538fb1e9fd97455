/*
 * Builds a university whose faculties form a linked chain in the order of kFacultyNames, shows the
 * second name and waits for a key. TUniversity::Init creates the first faculty, whose own Init
 * appends the others and sets facultyFirst, through which facultyMain then reads the chain.
 */
#include "console/faculty/faculty.h"

#include <iterator>

#include "platform/console.h"

namespace faculty {

TFaculty* facultyFirst = nullptr;

TUniversity::~TUniversity() = default;

void TUniversity::Init() {
  name = "Velmora Pedagogical State Universyti";
  faculties = std::make_unique<TFaculty>();
  faculties->Init();
}

void TFaculty::Init() {
  facultyFirst = this;
  facultyName = kFacultyNames[0];
  TFaculty* c = this;
  // Each pass completes the current faculty with its part before appending the next, so the last
  // one gets its part after the loop.
  for (size_t i = 1; i < std::size(kFacultyNames); ++i) {
    c->part = std::make_unique<TFacultyPart>();
    c->part->Init();
    c->next = std::make_unique<TFaculty>();
    c = c->next.get();
    c->facultyName = kFacultyNames[i];
  }
  c->part = std::make_unique<TFacultyPart>();
  c->part->Init();
}

int facultyMain(const orv::Settings&) {
  auto& con = orv::con();
  con.clrScr();
  // Static, so that facultyFirst still points at a live chain after the return.
  static TUniversity university;
  university.Init();
  con.gotoXY(1, 1);
  con.write(facultyFirst->next->facultyName);
  // The key stays waiting; the screen stays as it is.
  con.waitKey();
  return 0;
}

}  // namespace faculty
