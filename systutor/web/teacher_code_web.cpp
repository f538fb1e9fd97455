// The teacher code in the web build, which has no libsodium: the teacher
// mode stays with the native program. The page runs on the student's own
// computer, so a code checked there would be open to anyone who reads the
// page; here no code matches, and a teacher works in the native program.
// typedForm and the default code's hash serve only the hashing, which this
// build does not do: they are not here.
#include "systutor/teacher_code.h"

namespace systutor {

std::string hashTeacherCode(std::string_view) {
  return {};
}

std::string hashProblem(std::string_view) {
  return "the teacher mode is in the native program only";
}

TeacherCode TeacherCode::ofHash(std::string_view, std::string_view) {
  return refused(hashProblem({}));
}

bool TeacherCode::matches(std::string_view) const {
  return false;
}

TeacherCode teacherCodeOf(const orv::Settings&) {
  return TeacherCode::refused(hashProblem({}));
}

}  // namespace systutor
