// Small routines of the function drills: a menu line, a sum, squares, the
// discriminant of a quadratic and its real roots, a square of asterisks.
// Reals are single precision; integer squares wrap modulo 2^32.
#pragma once

void afficherMenu(char sexe);
float additionReel(float v1, float v2);
void afficherCarrer(int v1);
int calculerCarrer(int v1);
float calculerDiscriminant(float a, float b, float c);
void afficherRacines(float a, float b, float c);
void afficherCarre(int cote);
