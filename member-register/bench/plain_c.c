/* The yardstick of memberdesk_bench.py: the member file read and written the
 * plainest way C offers, with no checks beyond what the C library does.
 *
 *   plain_c read FILE          reads every member of FILE into the heap,
 *                              printing each one's activity count
 *   plain_c copy FILE OUT      the same, then writes the members to OUT
 *   plain_c time RESULT PROGRAM [ARGUMENT...]
 *                              runs PROGRAM and writes to RESULT its user
 *                              and system seconds and its peak resident
 *                              size in KiB (wait4)
 *
 * The reader takes the fields one by one with fscanf and keeps each member in
 * a record of its own, in a table of pointers that realloc enlarges by one
 * place before each addition.  The writer prints each member with fprintf
 * into the stream's buffer, then flushes, syncs and renames a new file over
 * OUT, the durable replacement memberdesk's export makes. */
#define _DEFAULT_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

typedef struct {
  int32_t jour, mois, annee;
} date;

typedef struct {
  char nom[50];
  char prenom[50];
  date dateDeNaissance;
  int32_t nbActivite;
  int32_t activite[5];
  int32_t numCarte;
} typeAdherent;

_Static_assert(sizeof(typeAdherent) == 140, "the member record of memberdesk");

static const char *const mots[] = {"NATATION", "BASKETBALL", "HANDBALL", "SQUASH", "TENNIS"};

static int lire(const char *chemin, typeAdherent ***tab) {
  FILE *f = fopen(chemin, "r");
  if (f == NULL) {
    perror(chemin);
    exit(2);
  }
  int nb = 0;
  for (;;) {
    typeAdherent *a = malloc(sizeof *a);
    if (a == NULL) exit(3);
    if (fscanf(f, "%d", &a->numCarte) != 1 || fscanf(f, "%49s", a->nom) != 1 ||
        fscanf(f, "%49s", a->prenom) != 1 || fscanf(f, "%d", &a->dateDeNaissance.jour) != 1 ||
        fscanf(f, "%d", &a->dateDeNaissance.mois) != 1 ||
        fscanf(f, "%d", &a->dateDeNaissance.annee) != 1 || fscanf(f, "%d", &a->nbActivite) != 1) {
      free(a);
      break;
    }
    printf("%d\n", a->nbActivite);
    for (int i = 0; i < a->nbActivite && i < 5; ++i) {
      char tempoSport[50];
      if (fscanf(f, "%49s", tempoSport) != 1) break;
      a->activite[i] = -1;
      for (int s = 0; s < 5; ++s)
        if (strcmp(tempoSport, mots[s]) == 0) a->activite[i] = s;
    }
    typeAdherent **plus = realloc(*tab, (size_t)(nb + 1) * sizeof *plus);
    if (plus == NULL) exit(3);
    *tab = plus;
    (*tab)[nb++] = a;
  }
  fclose(f);
  return nb;
}

static void ecrire(const char *chemin, typeAdherent **tab, int nb) {
  char nouveau[4096];
  snprintf(nouveau, sizeof nouveau, "%s.nouveau", chemin);
  FILE *f = fopen(nouveau, "w");
  if (f == NULL) {
    perror(nouveau);
    exit(2);
  }
  for (int i = 0; i < nb; ++i) {
    const typeAdherent *a = tab[i];
    fprintf(f, "%d %s %s %d %d %d %d ", a->numCarte, a->nom, a->prenom, a->dateDeNaissance.jour,
            a->dateDeNaissance.mois, a->dateDeNaissance.annee, a->nbActivite);
    for (int j = 0; j < a->nbActivite && j < 5; ++j)
      if (a->activite[j] >= 0 && a->activite[j] <= 4) fprintf(f, "%s ", mots[a->activite[j]]);
    fputc('\n', f);
  }
  if (fflush(f) != 0 || fsync(fileno(f)) != 0 || fclose(f) != 0 || rename(nouveau, chemin) != 0) {
    perror(chemin);
    exit(2);
  }
}

static int chronometrer(const char *resultat, char **programme) {
  const pid_t enfant = fork();
  if (enfant < 0) {
    perror("fork");
    return 2;
  }
  if (enfant == 0) {
    execv(programme[0], programme);
    perror(programme[0]);
    _exit(127);
  }
  int statut = 0;
  struct rusage usage;
  if (wait4(enfant, &statut, 0, &usage) != enfant) {
    perror("wait4");
    return 2;
  }
  FILE *f = fopen(resultat, "w");
  if (f == NULL || fprintf(f, "%ld.%06ld %ld.%06ld %ld\n", (long)usage.ru_utime.tv_sec,
                           (long)usage.ru_utime.tv_usec, (long)usage.ru_stime.tv_sec,
                           (long)usage.ru_stime.tv_usec, usage.ru_maxrss) < 0 ||
      fclose(f) != 0) {
    perror(resultat);
    return 2;
  }
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

int main(int argc, char **argv) {
  if (argc >= 4 && strcmp(argv[1], "time") == 0) return chronometrer(argv[2], argv + 3);
  if (argc < 3 || (strcmp(argv[1], "read") != 0 && strcmp(argv[1], "copy") != 0) ||
      (strcmp(argv[1], "copy") == 0 && argc < 4)) {
    fprintf(stderr, "usage: %s read FILE | copy FILE OUT | time RESULT PROGRAM [ARGUMENT...]\n",
            argv[0]);
    return 2;
  }
  typeAdherent **tab = NULL;
  const int nb = lire(argv[2], &tab);
  if (strcmp(argv[1], "copy") == 0) ecrire(argv[3], tab, nb);
  return 0;
}
