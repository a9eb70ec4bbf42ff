#include "core/naming/five_grids.hpp"

namespace tavrin {

FiveGrids ComputeFiveGrids(std::span<const int> surname_strokes, std::span<const int> given_strokes) {
  int last_surname = 0, surname_sum = 0, single_surname = 0;
  FiveGrids grids;
  if (surname_strokes.size() == 1) {
    grids.heaven = surname_strokes[0] + 1;  // a single surname borrows one stroke from heaven
    last_surname = surname_sum = surname_strokes[0];
    single_surname = 1;
  } else if (surname_strokes.size() == 2) {
    grids.heaven = surname_sum = surname_strokes[0] + surname_strokes[1];
    last_surname = surname_strokes[1];
  }

  int first_given = 0, given_sum = 0, single_given = 0;
  if (given_strokes.size() == 1) {
    first_given = given_sum = given_strokes[0];
    grids.earth = first_given + 1;  // a single given name borrows one as well
    single_given = 1;
  } else if (given_strokes.size() == 2 || given_strokes.size() == 3) {
    first_given = given_strokes[0];
    for (const int strokes : given_strokes) given_sum += strokes;
    grids.earth = given_sum;
  }

  grids.person = last_surname + first_given;
  grids.total = surname_sum + given_sum;
  grids.outer = grids.total - grids.person + single_surname + single_given;
  return grids;
}

Element GridElement(int number) {
  // By the last decimal digit; a negative number (never a real grid) reads by its magnitude.
  switch ((number < 0 ? -number : number) % 10) {
    case 1:
    case 2:
      return Element::Wood;
    case 3:
    case 4:
      return Element::Fire;
    case 5:
    case 6:
      return Element::Earth;
    case 7:
    case 8:
      return Element::Metal;
    default:
      return Element::Water;
  }
}

TalentElements TalentElementsOf(const FiveGrids& grids) {
  return {GridElement(grids.heaven), GridElement(grids.person), GridElement(grids.earth)};
}

GbkText TalentKeyText(const TalentElements& elements) {
  return GbkText(ElementName(elements.heaven)) + GbkText(ElementName(elements.person)) +
         GbkText(ElementName(elements.earth));
}

}  // namespace tavrin
