// The stock phrases of the waffle generator: four columns of eight fragments.
// One fragment of each column, in column order, makes one sentence: the first
// three columns end on the words that lead into the next one and a blank, the
// last one ends the sentence with a full stop.
#pragma once

inline constexpr int nbColonnes = 4;
inline constexpr int nbFragments = 8;
inline constexpr int tailleFragment = 255;

inline constexpr char phrasesLangueDeBois[nbColonnes][nbFragments][tailleFragment] = {
    {
        // openers, addressed to the audience
        "Mesdames, mesieurs, ",
        "Je reste fondamentalement persuadé que ",
        "Dès lors, sachez que je me battrai pour faire admettre que ",
        "Par ailleurs, c'est en toute connaissance de cause que je peux affirmer aujourd'hui que ",
        "Je tiens à vous dire ici ma détermination sans faille pour clamer haut et fort que ",
        "J'ai depuis longtemps défendu l'idée que ",
        "Et c'est en toute conscience que je déclare avec conviction que ",
        "Je vous le dis avec la plus grande fermeté : nous savons tous que ",
    },
    {
        // subjects
        "la conjoncture actuelle ",
        "la situation d'exclusion que certains d'entre vous connaissent ",
        "l'acuité des problèmes de la vie quotidienne ",
        "la volonté farouche de sortir notre pays de la crise ",
        "l'effort prioritaire en faveur du statut précaire des exclus ",
        "le particularisme dû à notre histoire unique ",
        "l'aspiration plus que légitime de chacun au progrès social ",
        "l'urgence d'une croissance enfin partagée par tous ",
    },
    {
        // verb phrases, ending on what the complement completes
        "doit s'intégrer à la finalisation globale ",
        "oblige à la prise en compte encore plus effective ",
        "interpelle le citoyen que je suis et nous oblige tous à aller de l'avant dans la voie ",
        "a pour conséquence obligatoire l'urgente nécessité ",
        "conforte mon désir incontestable d'aller dans le sens ",
        "doit nous amener au choix réellement impératif ",
        "nous invite à réaffirmer sans relâche l'exigence ",
        "conduit tout naturellement à l'élaboration ",
    },
    {
        // complements, each closing the sentence
        "d'un projet porteur de véritable espoirs, notamment pour les plus démunis.",
        "d'un programme plus humain, plus fraternel et plus juste.",
        "d'un plan correspondant véritablement aux exigences légitimes de chacun.",
        "de solutions rapides correspondant aux grands axes sociaux prioritaires.",
        "d'une restructuration dans laquelle chacun pourra enfin retrouver sa dignité.",
        "d'une valorisation sans concession de nos caractères spécifiques.",
        "d'un avenir plus équitable, où chacun trouvera enfin sa place.",
        "de toutes les mesures qui bâtiront un avenir plus digne et plus solidaire.",
    },
};
